/*
 * Checks removeAnswers, which takes out answer markers (正确答案 and a full-width colon) with what
 * follows them and leaves every other line. A table of cases runs as a parameterised suite, each
 * case named by its name field. Every result goes through removal a second time to show that
 * removal is idempotent. A second test covers runs: a marker at a line's start also takes the
 * lines below it and any analysis, stopping at the paper's own structure lines.
 */
#include <gtest/gtest.h>

#include "AnswerRemoval.h"

#include <string>

using tesvora::paper::removeAnswers;

namespace {

struct RemovalCase {
    const char* name;
    std::string paper;
    std::string expected;
};

// Lets googletest print a failing case by its name instead of as the struct's raw bytes.
void PrintTo(const RemovalCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kHead = "某月某岗位考试题\r\n姓名：___________ 时间：_____________ 得分：____________\r\n\r\n";

// A marker in mid-line goes from the marker through its line end, so what follows joins that line:
// TwiceOnOneLine leaves "1：甲下". In MarkerClosedUpByARemoval, taking out the first marker brings
// "正确" and the next line's "答案：B" together, and that new marker goes too.
const RemovalCase kCases[] = {
    { "OneLetterAnswersAAndC",
        kHead + "1：【单选】题一\r\nA、甲\r\n正确答案：A\r\n2：【单选】题二\r\nC、丙\r\n正确答案：C\r\n",
        kHead + "1：【单选】题一\r\nA、甲\r\n2：【单选】题二\r\nC、丙\r\n" },
    { "SeveralLetters", "1：【多选】题\r\n正确答案：ABD\r\n2：下\r\n", "1：【多选】题\r\n2：下\r\n" },
    { "LowercaseAndDigits", "1：甲\r\n正确答案：b\r\n2：乙\r\n正确答案：42\r\n", "1：甲\r\n2：乙\r\n" },
    { "TrueAndFalse", "1：【判断】甲\r\n正确答案：对\r\n2：【判断】乙\r\n正确答案：错\r\n3：√\r\n正确答案：√\r\n",
        "1：【判断】甲\r\n2：【判断】乙\r\n3：√\r\n" },
    { "SpacesAroundTheAnswer", "1：甲\r\n正确答案： A \r\n", "1：甲\r\n" },
    { "AtTheVeryEndWithoutLineEnd", "1：甲\r\nE、戊\r\n正确答案：E", "1：甲\r\nE、戊\r\n" },
    { "MarkerAloneAtTheEnd", "1：甲\r\n正确答案：", "1：甲\r\n" },
    { "InTheMiddleOfALineJoinsTheNextLine", "1：【单选】正确答案：A\r\n2：【单选】乙\r\n",
        "1：【单选】2：【单选】乙\r\n" },
    { "TwiceInARow", "1：甲\r\n正确答案：A\r\n正确答案：BC\r\n2：乙\r\n", "1：甲\r\n2：乙\r\n" },
    { "TwiceOnOneLine", "1：甲正确答案：A正确答案：B\r\n下\r\n", "1：甲下\r\n" },
    { "MarkerClosedUpByARemoval", "1：正确正确答案：A\r\n答案：B\r\n下\r\n", "1：下\r\n" },
    { "AsciiColonIsNoMarker", "1：甲\r\n正确答案:A\r\n", "1：甲\r\n正确答案:A\r\n" },
    { "WordsWithoutTheColonStay", "提示：表头中务必包括“正确答案”四字\r\n", "提示：表头中务必包括“正确答案”四字\r\n" },
    { "TextWithoutAnswers", kHead + "1：【问答】说明 A 与 B。\r\n\r\n", kHead + "1：【问答】说明 A 与 B。\r\n\r\n" },
    { "OutsideGbkKept", "1：\xF0\xA0\xAE\xB7\r\n正确答案：\xF0\xA0\xAE\xB7\r\n", "1：\xF0\xA0\xAE\xB7\r\n" },
    { "EmptyPaper", "", "" },
};

class AnswerRemoval : public testing::TestWithParam<RemovalCase> { };

} // namespace

TEST_P(AnswerRemoval, RemovesEveryAnswerLineAndKeepsTheRest)
{
    const RemovalCase& c = GetParam();
    const std::string once = removeAnswers(c.paper);
    EXPECT_EQ(once, c.expected);
    // A paper already stripped must come back unchanged, so no marker may be left behind,
    // including one that a removal has just put together.
    EXPECT_EQ(removeAnswers(once), once) << "a second removal changed the paper";
}

// The test name comes from the case's name field, so names must stay unique and use only letters,
// digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Papers, AnswerRemoval, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST(AnswerRemovalBlocks, TakesTheLinesAnAnswerRunsOnToAndItsAnalysis)
{
    const struct {
        const char* name;
        std::string paper;
        std::string expected;
    } cases[] = {
        { "answer over several lines", "1：甲\r\n正确答案：先\r\n后\r\n2：乙\r\n正确答案：A\r\n",
            "1：甲\r\n2：乙\r\n" },
        { "analysis after the answer", "1：甲\r\nA. 一\r\n正确答案：A\r\n解析：因为一\r\n所以一\r\n2：乙\r\n",
            "1：甲\r\nA. 一\r\n2：乙\r\n" },
        // The lines of the paper's own structure stop the run: a blank line, a section heading, a total.
        { "blank line stops", "1：甲\r\n正确答案：A\r\n\r\n附加题\r\n", "1：甲\r\n\r\n附加题\r\n" },
        { "section heading stops", "1：甲\r\n正确答案：A\r\n二、多选题（共2题）\r\n2：乙\r\n",
            "1：甲\r\n二、多选题（共2题）\r\n2：乙\r\n" },
        { "press total stops", "1：甲\r\n正确答案：A\r\n（本次共1题，满分2分）\r\n",
            "1：甲\r\n（本次共1题，满分2分）\r\n" },
        // An analysis line not under an answer is the teacher's own text and stays.
        { "analysis without answer stays", "1：甲\r\n解析：说明\r\n", "1：甲\r\n解析：说明\r\n" },
        // A marker in mid-line keeps its old rule: only that line goes.
        { "mid-line answer takes no run", "1：甲正确答案：A\r\n后\r\n", "1：甲后\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(removeAnswers(c.paper), c.expected);
        // Stripping the expected result again must change nothing.
        EXPECT_EQ(removeAnswers(c.expected), c.expected);
    }
}
