#include "draw/TypePress.h"

#include "PaperText.h"
#include "draw/PressErrors.h"
#include "draw/QuestionTypes.h"
#include "draw/RowDraw.h"

#include <new>

namespace tesvora::bank {

namespace {

// "单选题 12 题、多选题 8 题": what the sheet has left, for a message.
std::string typeList(const TypeCensus& census)
{
    std::string list;
    for (const TypeRows& type : census.types)
        list += (list.empty() ? "" : "、") + type.type + " " + std::to_string(type.rows.size()) + " 题";
    return list;
}

// Why `requests` cannot be drawn from `census`; nothing when they can.
std::optional<tl::unexpected<PressError>> refusal(
    const std::vector<SectionRequest>& requests, const TypeCensus& census, const std::string& sheetName)
{
    std::set<std::string> asked;
    for (const SectionRequest& request : requests) {
        if (request.count <= 0)
            continue;
        const TypeRows* type = census.find(request.type);
        if (type == nullptr)
            return press::noSuchType(request.type, sheetName, typeList(census));
        if (!asked.insert(request.type).second)
            return press::typeTwice(request.type);
        if (std::size_t(request.count) > type->rows.size())
            return press::tooFewOfType(request.type, int(type->rows.size()), type->onPaper, request.count);
        if (!request.score && type->scoresSeen.empty())
            return press::noScoreForType(request.type);
    }
    if (asked.empty())
        return press::nothingAsked();
    return std::nullopt;
}

// The score of `row` in a section that takes each question's score from the bank; 0 for none.
int bankScore(const TypeCensus& census, int row)
{
    const auto found = census.scores.find(row);
    return found == census.scores.end() ? 0 : found->second;
}

// Draws and writes one section after the ordinal and counter `result` stands at.
Expected<void> addSection(const Sheet& sheet, const BankLayout& layout, const TypeCensus& census,
    const SectionRequest& request, RandomEngine& engine, TypePressResult& result)
{
    PaperSection section { {}, request.type, layout, {}, 0 };
    std::string questions;
    for (const int row : drawRows(census.find(request.type)->rows, request.count, engine)) {
        auto question = readDrawnQuestion(sheet, layout, row);
        if (!question)
            return tl::unexpected(question.error());
        result.counter = nextQuestionNumber(result.counter);
        questions += formatDrawnQuestion(*question, layout, result.counter);
        section.scoreTenths += request.score ? *request.score : bankScore(census, row);
        result.rows.push_back(row);
        section.questions.push_back(std::move(*question));
    }
    const int count = int(section.questions.size());
    std::string line = paper::sectionHeadingLine(
        ++result.lastOrdinal, paper::sectionTitle(request.type, count, request.score, section.scoreTenths));
    result.text += line + questions;
    line.resize(line.size() - paper::kLineEnd.size());
    section.heading = std::move(line);
    result.questionCount += count;
    result.scoreTenths += section.scoreTenths;
    result.sections.push_back(std::move(section));
    return {};
}

// The requests with their types merged, so "单选" asks for 单选题.
std::vector<SectionRequest> merged(std::vector<SectionRequest> requests)
{
    for (SectionRequest& request : requests) {
        if (std::string name = mergedTypeName(request.type); !name.empty())
            request.type = std::move(name);
    }
    return requests;
}

// The sections' scores as each request gives them: a type whose questions all carry one score
// takes it when the request gives none.
std::vector<SectionRequest> withScores(std::vector<SectionRequest> requests, const TypeCensus& census)
{
    for (SectionRequest& request : requests) {
        const TypeRows* type = census.find(request.type);
        if (!request.score && type != nullptr)
            request.score = type->commonScore();
    }
    return requests;
}

} // namespace

PressExpected<TypePressResult> drawByType(const Sheet& sheet, const PressSettings& settings,
    const std::vector<SectionRequest>& asked, std::int32_t counter, int ordinalBefore, RandomEngine& engine,
    const std::set<int>& alreadyDrawn)
{
    auto layout = pressLayout(sheet, settings);
    if (!layout)
        return tl::unexpected(layout.error());
    const auto census = countTypes(sheet, *layout, alreadyDrawn);
    if (!census)
        return press::unreadable(census.error());
    const std::vector<SectionRequest> requests = merged(asked);
    if (auto refused = refusal(requests, *census, sheet.name()))
        return *refused;
    TypePressResult result;
    result.counter = counter;
    result.lastOrdinal = ordinalBefore;
    for (const SectionRequest& request : withScores(requests, *census)) {
        if (request.count <= 0)
            continue;
        if (auto added = addSection(sheet, *layout, *census, request, engine, result); !added)
            return press::unreadable(added.error());
        if (result.text.size() > kMaxPressTextBytes)
            return press::tooMuchText({}, sheet.name());
    }
    result.text += paper::pressTotalLine(result.questionCount, result.scoreTenths);
    return result;
}

namespace {

// runTypePress with allocation failures left to the caller.
PressExpected<TypePressResult> typePressOnBank(const std::string& bankPath, const PressSettings& settings,
    const std::vector<SectionRequest>& requests, std::int32_t counter, int ordinalBefore, RandomEngine& engine,
    DrawHistory& history)
{
    return drawOnBank(bankPath, settings.sheetNumber, history, [&](const Sheet& sheet, const std::set<int>& drawn) {
        return drawByType(sheet, settings, requests, counter, ordinalBefore, engine, drawn);
    });
}

// inspectTypes with allocation failures left to the caller.
PressExpected<TypeReport> typesOfBank(
    const std::string& bankPath, const PressSettings& settings, const DrawHistory& history)
{
    auto opened = openBankSheet(bankPath, settings.sheetNumber);
    if (!opened)
        return tl::unexpected(opened.error());
    const Sheet& sheet = *opened->sheet;
    auto layout = pressLayout(sheet, settings);
    if (!layout && layout.error().code == PressErrorCode::Unreadable)
        return press::cannotOpen(bankPath, layout.error().message);
    if (!layout)
        return tl::unexpected(layout.error());
    auto census = countTypes(sheet, *layout, history.drawnRows(historyKey(bankPath), settings.sheetNumber));
    if (!census)
        return press::cannotOpen(bankPath, census.error().message());
    return TypeReport { sheet.name(), std::move(*layout), std::move(*census) };
}

} // namespace

PressExpected<TypePressResult> runTypePress(const std::string& bankPath, const PressSettings& settings,
    const std::vector<SectionRequest>& requests, std::int32_t counter, int ordinalBefore, RandomEngine& engine,
    DrawHistory& history)
{
    try {
        return typePressOnBank(bankPath, settings, requests, counter, ordinalBefore, engine, history);
    } catch (const std::bad_alloc&) {
        return press::outOfMemory(bankPath);
    }
}

PressExpected<TypeReport> inspectTypes(
    const std::string& bankPath, const PressSettings& settings, const DrawHistory& history)
{
    try {
        return typesOfBank(bankPath, settings, history);
    } catch (const std::bad_alloc&) {
        return press::outOfMemory(bankPath);
    }
}

} // namespace tesvora::bank
