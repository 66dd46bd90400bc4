/*
 * Checks how paperBlocks turns a paper's text into blocks for a given column width, and the line
 * helpers it relies on. optionLetter finds an option's letter, hasEmptyBracket finds a stem's
 * answer bracket, and optionColumns picks four, two or one options to a row. The first line
 * becomes a bold title, while stems and the total line get kQuestionSpaceTwips above them. Section
 * headings are bold with kHeadingSpaceTwips, options whose letters run in order become a grid, and
 * other lines stay paragraphs. PrintTo shows a block's fields when a comparison fails.
 */
#include <gtest/gtest.h>

#include "ExamBlocks.h"
#include "OptionLine.h"
#include "PageLayout.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using tesvora::paper::Block;
using tesvora::paper::BlockKind;
using tesvora::paper::hasEmptyBracket;
using tesvora::paper::optionColumns;
using tesvora::paper::optionLetter;
using tesvora::paper::paperBlocks;

namespace tesvora::paper {

// Shows a block in a failure as its kind, texts and spacing instead of its bytes.
inline void PrintTo(const Block& block, std::ostream* out)
{
    *out << "{" << int(block.kind) << " \"" << block.text << "\"";
    for (const std::string& cell : block.cells)
        *out << " [" << cell << "]";
    *out << " columns " << block.columns << (block.bold ? " bold" : "") << " before " << block.spaceBeforeTwips << "}";
}

} // namespace tesvora::paper

namespace {

// The text column of an A4 page, the common case.
const int kA4Column = tesvora::paper::pageGeometry({}).columnWidth();

// Builds a paragraph block; columns is 1 for every block that is not a grid, as the expected lists
// show.
Block paragraph(std::string text, int spaceBefore = 0, bool bold = false)
{
    return { BlockKind::Paragraph, std::move(text), {}, 1, bold, spaceBefore };
}

// A grid has no text of its own; its cells are the option lines, left to right.
Block grid(std::vector<std::string> cells, int columns)
{
    return { BlockKind::Grid, {}, std::move(cells), columns, false, 0 };
}

// What a first line of "某月某岗位考试题" becomes: a bold title with no space above.
const Block kTitle { BlockKind::Title, "某月某岗位考试题", {}, 1, true, 0 };
constexpr int kQuestionSpace = tesvora::paper::kQuestionSpaceTwips;

} // namespace

// The letter's index runs from A = 0 to J = 9. The letter must open the line, be uppercase
// (full-width counts), and be followed by a separator or a space, or be enclosed in brackets.
// "A型血的人" has no separator, so it is not an option.
TEST(OptionLine, KnowsTheLettersOfOptionLines)
{
    const struct {
        const char* line;
        std::optional<int> letter;
    } cases[] = {
        { "A. 报警", 0 },
        { "A.报警", 0 },
        { "B、逃离", 1 },
        { "C．观望", 2 },
        { "D:拍照", 3 },
        { "D：拍照", 3 },
        { "E）五", 4 },
        { "(C) 三", 2 },
        { "（C）三", 2 },
        { "Ｂ．全角字母", 1 },
        { "J. 第十个", 9 },
        { "A 空格之后", 0 },
        { "A\u3000全角空格之后", 0 },
        { "A型血的人", std::nullopt },
        { "K. 第十一个", std::nullopt },
        { "a. 小写", std::nullopt },
        { " A. 前面有空格", std::nullopt },
        { "(A 没有右括号", std::nullopt },
        { "AB", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(optionLetter(c.line), c.letter);
    }
}

// A bracket counts as empty when it holds nothing, spaces, full-width spaces or underscores. "（含）"
// holds text, and an unclosed bracket is not a bracket.
TEST(OptionLine, FindsEmptyAnswerBrackets)
{
    const struct {
        const char* text;
        bool empty;
    } cases[] = {
        { "下列说法正确的是（）", true },
        { "下列说法正确的是( )", true },
        { "等值（　　）美元以下", true },
        { "填写(____)即可", true },
        { "营业网点（  ）操作员", true },
        { "以上（含）的", false },
        { "没有括号", false },
        { "（未闭合", false },
        { "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hasEmptyBracket(c.text), c.empty);
    }
}

// The count per row falls as the longest option grows against the width. On A4, options of about
// eight characters fit two to a row but not four, and halving the width drops that case to one.
// Two short options still report four columns, and no options give one.
TEST(ExamBlocks, OptionsGoFourTwoOrOneToALineAsTheirWidthAllows)
{
    const struct {
        const char* name;
        std::vector<std::string> options;
        int width;
        int columns;
    } cases[] = {
        { "short Chinese", { "A. 报警", "B. 逃离", "C. 观望", "D. 拍照" }, kA4Column, 4 },
        { "true or false", { "A. 正确", "B. 错误" }, kA4Column, 4 },
        { "a quarter is too narrow for eight characters", { "A. 公安机关出具户籍", "B. 户口簿" }, kA4Column, 2 },
        { "one option too long for half the line",
            { "A. 户口簿", "B. 个人大额存单部分提前支取或销户交易向内部账转账时仅适用于清偿授信" }, kA4Column, 1 },
        { "a narrower column takes fewer", { "A. 公安机关出具户籍", "B. 户口簿" }, kA4Column / 2, 1 },
        { "Latin text", { "A. H2O", "B. CO2", "C. NaCl", "D. O2" }, kA4Column, 4 },
        { "none", {}, kA4Column, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(optionColumns(c.options, c.width), c.columns);
    }
}

TEST(ExamBlocks, LaysOutTitleQuestionsOptionsAndAnswers)
{
    // Question 2's stem runs over two lines and only its first line gets the question space. The
    // blank line stays as an empty paragraph, and the answer and analysis stay plain paragraphs.
    const std::string paper
        = "某月某岗位考试题\r\n姓名：___\r\n\r\n"
          "1：【单选】发现火灾首先做什么？\r\nA. 报警\r\nB. 逃离\r\nC. 观望\r\nD. 拍照\r\n正确答案：A\r\n"
          "2：【多选】第一行\r\n第二行\r\nA、绿色的安全出口标志牌\r\nB、白色\r\n正确答案：AB\r\n"
          "解析：看颜色。\r\n";
    const std::vector<Block> expected = {
        kTitle,
        paragraph("姓名：___"),
        paragraph(""),
        paragraph("1：【单选】发现火灾首先做什么？", kQuestionSpace),
        grid({ "A. 报警", "B. 逃离", "C. 观望", "D. 拍照" }, 4),
        paragraph("正确答案：A"),
        paragraph("2：【多选】第一行", kQuestionSpace),
        paragraph("第二行"),
        grid({ "A、绿色的安全出口标志牌", "B、白色" }, 2),
        paragraph("正确答案：AB"),
        paragraph("解析：看颜色。"),
    };
    EXPECT_EQ(paperBlocks(paper, kA4Column), expected);
}

TEST(ExamBlocks, AnOptionOnSeveralLinesKeepsItsLinesAndTheOptionsTheirOrder)
{
    // Because option A runs onto a second line, all of question 1's options stay paragraphs in
    // their order. Question 2 in the same paper still gets a grid, at four columns for two
    // options.
    const std::string paper = "卷\r\n1：【单选】哪一项？\r\nA. 甲\r\n甲的第二行\r\nB. 乙\r\nC. 丙\r\n正确答案：B\r\n"
                              "2：【单选】短的\r\nA. 一\r\nB. 二\r\n正确答案：A\r\n";
    const std::vector<Block> expected = {
        { BlockKind::Title, "卷", {}, 1, true, 0 },
        paragraph("1：【单选】哪一项？", kQuestionSpace),
        paragraph("A. 甲"),
        paragraph("甲的第二行"),
        paragraph("B. 乙"),
        paragraph("C. 丙"),
        paragraph("正确答案：B"),
        paragraph("2：【单选】短的", kQuestionSpace),
        grid({ "A. 一", "B. 二" }, 4),
        paragraph("正确答案：A"),
    };
    EXPECT_EQ(paperBlocks(paper, kA4Column), expected);
}

TEST(ExamBlocks, StudentCopyGetsAnAnswerBracketWhereTheStemHasNone)
{
    const std::string paper = "卷\r\n"
                              "1：【单选】发现火灾首先做什么\r\nA. 报警\r\nB. 逃离\r\n"
                              "2：【单选】下列（　）是正确的\r\nA. 甲\r\nB. 乙\r\n"
                              "3：【简答】为什么？\r\n"
                              "4：【单选】有答案的题\r\nA. 甲\r\nB. 乙\r\n正确答案：A\r\n";
    const std::vector<Block> blocks = paperBlocks(paper, kA4Column);
    std::vector<std::string> stems;
    // Stems are found by their question space. A total line would match too, but this paper has
    // none.
    for (const Block& block : blocks) {
        if (block.spaceBeforeTwips == kQuestionSpace)
            stems.push_back(block.text);
    }
    // Only a choice question without an answer line and without a bracket of its own gets one.
    EXPECT_EQ(stems,
        (std::vector<std::string> { "1：【单选】发现火灾首先做什么（\u3000\u3000）", "2：【单选】下列（　）是正确的",
            "3：【简答】为什么？", "4：【单选】有答案的题" }));
}

TEST(ExamBlocks, SectionHeadingsAreBoldAndOnlyLettersInOrderMakeOptions)
{
    const std::string paper = "卷\r\n一、单选题（共2题，每题2分，共4分）\r\n"
                              "1：题干\r\nA型血的人\r\nA. 甲\r\nC. 丙\r\nB. 乙\r\n"
                              "二、判断题（共1题）\r\n2：对吗？\r\n正确答案：对\r\n（本次共3题，满分6分）\r\n";
    // Headings are bold with heading space. The total line at the end takes question space like a
    // stem.
    const std::vector<Block> expected = {
        { BlockKind::Title, "卷", {}, 1, true, 0 },
        paragraph("一、单选题（共2题，每题2分，共4分）", tesvora::paper::kHeadingSpaceTwips, true),
        paragraph("1：题干", kQuestionSpace),
        paragraph("A型血的人（\u3000\u3000）"), // the stem's last line, in the student copy
        // A then C is a run with a gap, as a bank with an empty option cell gives; B after C is not.
        grid({ "A. 甲", "C. 丙" }, 4),
        paragraph("B. 乙"),
        paragraph("二、判断题（共1题）", tesvora::paper::kHeadingSpaceTwips, true),
        paragraph("2：对吗？", kQuestionSpace),
        paragraph("正确答案：对"),
        paragraph("（本次共3题，满分6分）", kQuestionSpace),
    };
    EXPECT_EQ(paperBlocks(paper, kA4Column), expected);
}

TEST(ExamBlocks, EmptyPaperHasNoBlocksAndForbiddenCharactersAreLeftOut)
{
    // An empty paper gives no blocks at all, though the Word writer still makes one empty
    // paragraph from it.
    EXPECT_TRUE(paperBlocks("", kA4Column).empty());
    // Control bytes are dropped from the title, the stem and grid cells alike, leaving three
    // blocks: title, stem, and a one-cell grid.
    const std::vector<Block> blocks = paperBlocks("题\x01目\r\n1：问\x02\r\nA. 甲\x1F\r\n", kA4Column);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].text, "题目");
    EXPECT_EQ(blocks[2].cells, std::vector<std::string> { "A. 甲" });
}
