#include "draw/QuestionText.h"

#include "PaperText.h"
#include "draw/OptionText.h"

#include <algorithm>

namespace tesvora::bank {

namespace {

constexpr int kLastOptionColumn = 11;

using paper::kLineEnd;
using paper::withPaperLineEnds;

// What the cell of column `col` adds to its question; "" for an empty cell and a column not used.
std::string cellPart(int col, std::string_view cell, int answerColumn)
{
    const std::string text = withPaperLineEnds(cell);
    if (col == 2)
        return "【" + text + "】";
    if (col == 3)
        return text + std::string(kLineEnd);
    if (col == answerColumn && col > 3)
        return paper::markedLine(paper::kAnswerMarker, cell);
    if (col <= kLastOptionColumn)
        return text + std::string(kLineEnd);
    return {};
}

// The trimmed text of `column` of `cells`; "" for column 0 and past the end.
std::string_view cellOf(const std::vector<std::string>& cells, int column)
{
    return column >= 1 && std::size_t(column) <= cells.size() ? trimmedCell(cells[column - 1]) : std::string_view {};
}

std::string line(std::string_view text)
{
    return paper::markedLine({}, text);
}

std::string optionLines(const std::vector<std::string>& cells, const QuestionModel& model)
{
    std::string lines;
    for (int option = 0; option < kMaxOptions; ++option) {
        const std::string_view text = cellOf(cells, model.options[option]);
        const char letter = optionLetter(option);
        if (!text.empty())
            lines += hasOwnLetter(text, letter) ? line(text) : line(std::string(1, letter) + ". " + std::string(text));
    }
    // Options written inside the question cell are shown there, as written.
    if (model.optionsCell == model.question)
        return lines;
    for (const std::string& piece : splitOptionsCell(cellOf(cells, model.optionsCell)))
        lines += line(piece);
    return lines;
}

} // namespace

int findAnswerColumn(const std::vector<std::string>& headings)
{
    auto found = std::find(headings.begin(), headings.end(), kAnswerHeading);
    if (found == headings.end()) {
        found = std::find_if(headings.begin(), headings.end(),
            [](const std::string& heading) { return heading.find(kAnswerHeading) != std::string::npos; });
    }
    return found == headings.end() ? 0 : int(found - headings.begin()) + 1;
}

std::string formatQuestion(const std::vector<std::string>& cells, int answerColumn, std::int32_t number)
{
    // Every question is numbered, whatever column 1 holds, so the numbers never leave a gap.
    std::string question = paper::questionStart(number);
    const int lastCol = std::min(answerColumn, int(cells.size()));
    for (int col = 2; col <= lastCol; ++col) {
        if (!cells[col - 1].empty())
            question += cellPart(col, cells[col - 1], answerColumn);
    }
    // A row with nothing to show after its number still ends its line, so the next question starts on its own.
    if (!question.ends_with(kLineEnd))
        question += kLineEnd;
    return question;
}

std::string formatQuestionByRoles(
    const std::vector<std::string>& cells, const QuestionModel& model, std::int32_t number)
{
    std::string question = paper::questionStart(number);
    if (const std::string_view type = cellOf(cells, model.type); !type.empty())
        question += "【" + withPaperLineEnds(type) + "】";
    question += line(cellOf(cells, model.question)) + optionLines(cells, model);
    question += paper::markedLine(paper::kAnswerMarker, cellOf(cells, model.answer));
    if (const std::string_view analysis = cellOf(cells, model.analysis); !analysis.empty())
        question += paper::markedLine(paper::kAnalysisMarker, analysis);
    return question;
}

} // namespace tesvora::bank
