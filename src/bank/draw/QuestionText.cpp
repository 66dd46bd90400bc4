#include "draw/QuestionText.h"

#include "PaperText.h"

#include <algorithm>

namespace tesvora::bank {

namespace {

constexpr int kLastOptionColumn = 11;
constexpr std::string_view kLineEnd = "\r\n";

// `text` with every line break (LF, CR or CR LF) as CR LF, the paper's own line end.
std::string withPaperLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += kLineEnd;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// What the cell of column `col` adds to its question; "" for an empty cell and a column not used.
std::string cellPart(int col, std::string_view cell, int answerColumn)
{
    const std::string text = withPaperLineEnds(cell);
    if (col == 2)
        return "【" + text + "】";
    if (col == 3)
        return text + std::string(kLineEnd);
    if (col == answerColumn && col > 3)
        return std::string(paper::kAnswerMarker) + text + std::string(kLineEnd);
    if (col <= kLastOptionColumn)
        return text + std::string(kLineEnd);
    return {};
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
    std::string question = std::to_string(number) + "：";
    const int lastCol = std::min(answerColumn, int(cells.size()));
    for (int col = 2; col <= lastCol; ++col) {
        if (!cells[col - 1].empty())
            question += cellPart(col, cells[col - 1], answerColumn);
    }
    return question;
}

} // namespace tesvora::bank
