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

void PrintTo(const RemovalCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kHead = "某月某岗位考试题\r\n姓名：___________ 时间：_____________ 得分：____________\r\n\r\n";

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
    EXPECT_EQ(removeAnswers(once), once) << "a second removal changed the paper";
}

INSTANTIATE_TEST_SUITE_P(Papers, AnswerRemoval, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });
