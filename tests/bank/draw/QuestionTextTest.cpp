#include <gtest/gtest.h>

#include "draw/QuestionText.h"

#include <ostream>
#include <string>
#include <vector>

using tesvora::bank::findAnswerColumn;
using tesvora::bank::formatQuestion;

namespace {

struct Formatting {
    const char* name;
    std::vector<std::string> cells; // columns 1..answerColumn
    int answerColumn;
    std::string text; // for question number 5
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Formatting& formatting, std::ostream* out)
{
    *out << formatting.name;
}

// Thirteen columns: number, label, question, eight options, a note, the answer.
const std::vector<std::string> kThirteen
    = { "9", "多选", "选出偶数", "A. 1", "B. 2", "C. 3", "D. 4", "E. 5", "F. 6", "G. 7", "H. 8", "备注不抄", "BDFH" };

const Formatting kFormattings[] = {
    { "WorkedExample", { "9", "single", "What is 1 + 1?", "A. 1", "B. 2", "C. 3", "D. 4", "B" }, 8,
        "5：【single】What is 1 + 1?\r\nA. 1\r\nB. 2\r\nC. 3\r\nD. 4\r\n正确答案：B\r\n" },
    // The answer column at 1, 2 or 3 is written as that column and gives no answer line; the
    // question still ends its line, so the next one starts on a line of its own.
    { "AnswerInColumn1", { "9" }, 1, "5：\r\n" },
    { "AnswerInColumn2", { "9", "单选" }, 2, "5：【单选】\r\n" },
    { "AnswerInColumn3", { "9", "单选", "题目" }, 3, "5：【单选】题目\r\n" },
    { "AnswerInColumn13", kThirteen, 13,
        "5：【多选】选出偶数\r\nA. 1\r\nB. 2\r\nC. 3\r\nD. 4\r\nE. 5\r\nF. 6\r\nG. 7\r\nH. 8\r\n正确答案：BDFH\r\n" },
    // Empty cells add nothing, not even their line break; the number is written all the same.
    { "EmptyNumberStillNumbered", { "", "判断", "题目", "对", "错", "对" }, 6,
        "5：【判断】题目\r\n对\r\n错\r\n正确答案：对\r\n" },
    { "EmptyLabel", { "1", "", "题目", "A", "A" }, 5, "5：题目\r\nA\r\n正确答案：A\r\n" },
    { "EmptyQuestionOptionFollowsLabel", { "1", "单选", "", "A. 甲", "A" }, 5, "5：【单选】A. 甲\r\n正确答案：A\r\n" },
    { "OnlyAnswerFollowsLabel", { "1", "单选", "", "", "", "B" }, 6, "5：【单选】正确答案：B\r\n" },
    { "EmptyOptionsCloseUp", { "1", "单选", "题目", "", "B. 乙", "", "D. 丁", "D" }, 8,
        "5：【单选】题目\r\nB. 乙\r\nD. 丁\r\n正确答案：D\r\n" },
    { "EmptyAnswerNoAnswerLine", { "1", "单选", "题目", "A. 甲", "" }, 5, "5：【单选】题目\r\nA. 甲\r\n" },
    { "OnlyANumberEndsItsLine", { "1", "", "", "", "" }, 5, "5：\r\n" },
    // Line breaks inside a cell become the paper's CR LF, whichever the file used.
    { "LineBreaksInCells", { "1", "单\n选", "第一行\n第二行\r\n第三行\r第四行", "A.\n甲", "A\nB" }, 5,
        "5：【单\r\n选】第一行\r\n第二行\r\n第三行\r\n第四行\r\nA.\r\n甲\r\n正确答案：A\r\nB\r\n" },
};

class FormatQuestion : public testing::TestWithParam<Formatting> { };

TEST_P(FormatQuestion, WritesTheRowAsTheQuestion)
{
    EXPECT_EQ(formatQuestion(GetParam().cells, GetParam().answerColumn, 5), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Rows, FormatQuestion, testing::ValuesIn(kFormattings),
    [](const testing::TestParamInfo<Formatting>& info) { return std::string(info.param.name); });

} // namespace

TEST(FormatQuestion, WritesTheNumberItIsGiven)
{
    EXPECT_EQ(formatQuestion({ "7", "单选" }, 2, 123), "123：【单选】\r\n");
    EXPECT_EQ(formatQuestion({ "7", "单选" }, 2, 1), "1：【单选】\r\n");
}

TEST(FindAnswerColumn, PrefersTheExactHeadingThenTheFirstContainingIt)
{
    const struct {
        const char* name;
        std::vector<std::string> headings;
        int column;
    } cases[] = {
        { "Exact", { "序号", "题目", "正确答案", "分值" }, 3 },
        { "ExactAfterAContainingOne", { "正确答案(只能输入ABCD)", "题目", "正确答案" }, 3 },
        { "WithColon", { "序号", "题目", "正确答案：" }, 3 },
        { "FirstOfTwoContaining", { "序号", "正确答案(只能输入ABCD)", "正确答案：" }, 2 },
        { "FirstOfTwoExact", { "正确答案", "正确答案" }, 1 },
        { "None", { "序号", "答案", "正确", "正确 答案" }, 0 },
        { "NoHeadings", {}, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findAnswerColumn(c.headings), c.column);
    }
    // Every heading counts, those past column Z too.
    std::vector<std::string> wide(27, "备注");
    wide.push_back("正确答案");
    EXPECT_EQ(findAnswerColumn(wide), 28);
}
