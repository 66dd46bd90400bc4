#include "draw/TypeCensus.h"

#include "draw/QuestionTypes.h"
#include "draw/Scores.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tesvora::bank {

namespace {

constexpr std::array<std::string_view, 5> kUsualOrder = { "单选题", "多选题", "判断题", "填空题", "简答题" };

// Where `type` goes among the types: the usual ones by their place, the others after them.
int rank(const std::string& type)
{
    const auto usual = std::find(kUsualOrder.begin(), kUsualOrder.end(), type);
    if (usual != kUsualOrder.end())
        return int(usual - kUsualOrder.begin());
    return type == kOtherType ? int(kUsualOrder.size()) + 1 : int(kUsualOrder.size());
}

TypeRows& entryOf(std::vector<TypeRows>& types, const std::string& type)
{
    const auto found = std::find_if(types.begin(), types.end(), [&](const TypeRows& t) { return t.type == type; });
    if (found != types.end())
        return *found;
    types.push_back(TypeRows { type, {}, 0, {} });
    return types.back();
}

// A sheet whose questions of no known type are all answered 1 or 0, both seen, without options, writes
// true and false as digits: those are its 判断题. A single 1 among text answers says nothing.
void readDigitsAsTrueFalse(std::vector<TypeRows>& types, const std::set<char>& digits, bool otherThanDigits)
{
    const auto other = std::find_if(types.begin(), types.end(), [](const TypeRows& t) { return t.type == kOtherType; });
    if (other == types.end() || otherThanDigits || digits.size() != 2)
        return;
    const TypeRows digitRows = *other;
    types.erase(other);
    TypeRows& judged = entryOf(types, "判断题");
    judged.rows.insert(judged.rows.end(), digitRows.rows.begin(), digitRows.rows.end());
    std::sort(judged.rows.begin(), judged.rows.end());
    judged.onPaper += digitRows.onPaper;
    judged.scoresSeen.insert(digitRows.scoresSeen.begin(), digitRows.scoresSeen.end());
}

} // namespace

const TypeRows* TypeCensus::find(const std::string& type) const
{
    const auto found = std::find_if(types.begin(), types.end(), [&](const TypeRows& t) { return t.type == type; });
    return found == types.end() ? nullptr : &*found;
}

Expected<TypeCensus> countTypes(const Sheet& sheet, const BankLayout& layout, const std::set<int>& onPaper)
{
    const auto rows = possibleQuestionRows(sheet, layout);
    if (!rows)
        return tl::unexpected(rows.error());
    TypeCensus census;
    const int lastColumn = typeColumnsEnd(layout);
    std::set<char> digits; // the 1 and 0 answers of questions of no known type
    bool otherThanDigits = false;
    for (const int row : *rows) {
        const auto question = isQuestionRow(sheet, layout, row);
        if (!question)
            return tl::unexpected(question.error());
        if (!*question)
            continue;
        const auto cells = sheet.readRow(row, lastColumn);
        if (!cells)
            return tl::unexpected(cells.error());
        const std::string type = questionType(*cells, layout);
        if (type == kOtherType) {
            if (const auto digit = trueFalseDigit(*cells, layout))
                digits.insert(*digit);
            else
                otherThanDigits = true;
        }
        TypeRows& entry = entryOf(census.types, type);
        if (onPaper.contains(row))
            ++entry.onPaper;
        else
            entry.rows.push_back(row);
        const int scoreColumn = layout.model.score;
        if (const auto score = scoreColumn > 0 ? scoreOfCell((*cells)[scoreColumn - 1]) : std::nullopt) {
            census.scores[row] = *score;
            entry.scoresSeen.insert(*score);
        }
    }
    readDigitsAsTrueFalse(census.types, digits, otherThanDigits);
    std::stable_sort(census.types.begin(), census.types.end(),
        [](const TypeRows& a, const TypeRows& b) { return rank(a.type) < rank(b.type); });
    return census;
}

} // namespace tesvora::bank
