#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tesvora::paper {

// What a writer lays out, one after the other down the page.
enum class BlockKind {
    Title, // centred and larger
    Paragraph, // one line of the paper, wrapped at the column's width
    Grid, // cells side by side in equal columns, row after row, aligned (options, the answer key)
};

// One piece of a printed paper, its texts already safe for XML (see xmlSafeText).
struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::string text; // Title and Paragraph
    std::vector<std::string> cells; // Grid: in reading order, row by row
    int columns = 1; // Grid: cells to a row
    bool bold = false;
    int spaceBeforeTwips = 0;

    bool operator==(const Block&) const = default;
};

// The answer bracket a choice question of the student copy gets when its stem has none.
inline constexpr std::string_view kAnswerBracket = "（\u3000\u3000）";

// The blocks of `paper` (UTF-8, any line ends) laid out as a printed exam in a text column
// `columnWidthTwips` wide: the first line the title; a section heading bold with space above;
// a question's first line with half a line of space above; a question's options (a run of
// option lines lettered A, B, C… in order, see optionLetter) in a grid of optionColumns() columns,
// or one paragraph each when one a line; a choice question without an answer line (the student
// copy) gets kAnswerBracket at the end of its stem unless the stem holds an empty bracket already.
// Every other line, blank ones included, a paragraph as written. None for "".
std::vector<Block> paperBlocks(std::string_view paper, int columnWidthTwips);

// How many options go to a line in a column `columnWidthTwips` wide: 4 when every option fits a
// quarter of it with two characters to spare, 2 when every one fits a half so, else 1 (also for none).
int optionColumns(const std::vector<std::string>& options, int columnWidthTwips);

// Whether `text` holds an empty answer bracket: "（）", "( )", "（　　）", "(____)" and the like.
bool hasEmptyBracket(std::string_view text);

} // namespace tesvora::paper
