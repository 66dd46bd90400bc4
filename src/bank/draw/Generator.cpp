#include "draw/Generator.h"

#include "OpenBank.h"
#include "Utf8Path.h"
#include "draw/BoxNumber.h"
#include "draw/PressErrors.h"
#include "draw/QuestionText.h"
#include "draw/RowDraw.h"

#include <new>

#include <filesystem>
#include <system_error>

namespace tesvora::bank {

namespace {

// The rows a press may draw: those below the heading that may be questions, less those drawn.
Expected<std::vector<int>> rowsLeft(const Sheet& sheet, const BankLayout& layout, const std::set<int>& alreadyDrawn)
{
    auto rows = possibleQuestionRows(sheet, layout);
    if (rows)
        std::erase_if(*rows, [&](int row) { return alreadyDrawn.contains(row); });
    return rows;
}

// Why `layout` cannot be drawn from, for the sheet named `sheetName`.
tl::unexpected<PressError> unusable(const BankLayout& layout, const std::string& sheetName, bool setByHand)
{
    if (setByHand)
        return press::noQuestionOrAnswerColumn();
    if (layout.model.answer > 0)
        return press::noQuestionColumn(layout.headingRow, sheetName, layout.model.answer);
    return press::noAnswerHeading(layout.headingRow, sheetName, layout.answerRowElsewhere);
}

} // namespace

std::int32_t nextQuestionNumber(std::int32_t counter)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}

std::string historyKey(const std::string& bankPath)
{
    // One name per file, so "./bank.xlsx" and "bank.xlsx" share their drawn rows.
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(pathFromUtf8(bankPath), error);
    return error ? bankPath : utf8FromPath(canonical);
}

PressError namedWithBank(const PressError& error, const std::string& bankPath, const std::string& sheetName)
{
    if (error.code == PressErrorCode::Unreadable)
        return press::cannotOpen(bankPath, error.message).value();
    if (error.code == PressErrorCode::TooMuchText)
        return press::tooMuchText(bankPath, sheetName).value();
    return error;
}

Expected<DrawnQuestion> readDrawnQuestion(const Sheet& sheet, const BankLayout& layout, int row)
{
    const bool byRoles = layout.mode == LayoutMode::Roles;
    auto cells = sheet.readRow(row, byRoles ? layout.model.lastColumn() : layout.answerColumn);
    if (!cells)
        return tl::unexpected(cells.error());
    return DrawnQuestion { row, std::move(*cells) };
}

std::string formatDrawnQuestion(const DrawnQuestion& question, const BankLayout& layout, std::int32_t number)
{
    if (layout.mode == LayoutMode::Roles)
        return formatQuestionByRoles(question.cells, layout.model, number);
    return formatQuestion(question.cells, layout.answerColumn, number);
}

PressSettings PressSettings::fromBoxes(
    std::string_view sheetBox, std::string_view headingBox, std::string_view countBox)
{
    return PressSettings(boxNumber(sheetBox, 1), boxNumber(headingBox, 1), boxNumber(countBox, 0));
}

PressExpected<BankLayout> pressLayout(const Sheet& sheet, const PressSettings& settings)
{
    const UsedRange range = sheet.usedRange();
    const std::int32_t headingRow = settings.headingRow;
    // Columns set by hand may do without a heading row (0).
    const std::int32_t lowest = settings.columns ? 0 : 1;
    if (headingRow < lowest || headingRow > range.lastRow)
        return press::headingRowOutside(headingRow, sheet.name(), range.lastRow);
    auto layout = recogniseLayout(sheet, settings.layoutChoice());
    if (!layout)
        return press::unreadable(layout.error());
    if (!layout->usable())
        return unusable(*layout, sheet.name(), settings.columns.has_value());
    return std::move(*layout);
}

PressExpected<PressResult> drawQuestions(const Sheet& sheet, const PressSettings& settings, std::int32_t counter,
    RandomEngine& engine, const std::set<int>& alreadyDrawn)
{
    auto layout = pressLayout(sheet, settings);
    if (!layout)
        return tl::unexpected(layout.error());
    PressResult result;
    result.counter = counter;
    result.layout = *layout;
    if (settings.count <= 0)
        return result;
    auto candidates = rowsLeft(sheet, *layout, alreadyDrawn);
    if (!candidates)
        return press::unreadable(candidates.error());
    auto rows = drawAcceptedRows(
        std::move(*candidates), settings.count, engine, [&](int row) { return isQuestionRow(sheet, *layout, row); });
    if (!rows)
        return press::unreadable(rows.error());
    result.rows = std::move(*rows);
    result.overRange = result.rows.size() < size_t(settings.count);
    for (const int row : result.rows) {
        result.counter = nextQuestionNumber(result.counter);
        auto question = readDrawnQuestion(sheet, *layout, row);
        if (!question)
            return press::unreadable(question.error());
        result.text += formatDrawnQuestion(*question, *layout, result.counter);
        result.questions.push_back(std::move(*question));
        if (result.text.size() > kMaxPressTextBytes)
            return press::tooMuchText({}, sheet.name());
    }
    return result;
}

PressExpected<OpenedSheet> openBankSheet(const std::string& bankPath, std::int32_t sheetNumber)
{
    if (bankPath.empty())
        return press::noBank();
    auto workbook = OpenBank(pathFromUtf8(bankPath));
    if (!workbook)
        return press::cannotOpen(bankPath, workbook.error().message());
    auto sheet = SelectSheet(**workbook, sheetNumber);
    if (!sheet && sheet.error().code == ReadErrorCode::NoSuchSheet)
        return press::noSuchSheet(sheetNumber, (*workbook)->sheetNames());
    if (!sheet)
        return press::cannotOpen(bankPath, sheet.error().message());
    return OpenedSheet { std::move(*workbook), std::move(*sheet) };
}

namespace {

// runPress with allocation failures left to the caller.
PressExpected<PressResult> pressOnBank(const std::string& bankPath, const PressSettings& settings, std::int32_t counter,
    RandomEngine& engine, DrawHistory& history)
{
    return drawOnBank(bankPath, settings.sheetNumber, history, [&](const Sheet& sheet, const std::set<int>& drawn) {
        return drawQuestions(sheet, settings, counter, engine, drawn);
    });
}

// inspectLayout with allocation failures left to the caller.
PressExpected<LayoutReport> layoutOfBank(const std::string& bankPath, const PressSettings& settings)
{
    auto opened = openBankSheet(bankPath, settings.sheetNumber);
    if (!opened)
        return tl::unexpected(opened.error());
    const Sheet& sheet = *opened->sheet;
    const int lastRow = sheet.usedRange().lastRow;
    if (settings.headingRow < (settings.columns ? 0 : 1) || settings.headingRow > lastRow)
        return press::headingRowOutside(settings.headingRow, sheet.name(), lastRow);
    auto layout = recogniseLayout(sheet, settings.layoutChoice());
    if (!layout)
        return press::cannotOpen(bankPath, layout.error().message());
    const auto questions = countQuestions(sheet, *layout);
    if (!questions)
        return press::cannotOpen(bankPath, questions.error().message());
    return LayoutReport { sheet.name(), std::move(*layout), *questions };
}

} // namespace

PressExpected<PressResult> runPress(const std::string& bankPath, const PressSettings& settings, std::int32_t counter,
    RandomEngine& engine, DrawHistory& history)
{
    try {
        return pressOnBank(bankPath, settings, counter, engine, history);
    } catch (const std::bad_alloc&) {
        return press::outOfMemory(bankPath);
    }
}

PressExpected<LayoutReport> inspectLayout(const std::string& bankPath, const PressSettings& settings)
{
    try {
        return layoutOfBank(bankPath, settings);
    } catch (const std::bad_alloc&) {
        return press::outOfMemory(bankPath);
    }
}

} // namespace tesvora::bank
