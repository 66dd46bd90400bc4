#include <gtest/gtest.h>

#include "AnswerKey.h"

#include <optional>
#include <string>

using tesvora::paper::answerKey;

namespace {

struct KeyCase {
    const char* name;
    std::string paper;
    std::optional<std::string> key;
};

const std::string kHeading = "某月某岗位考试题\r\n姓名：___________ 时间：_____________ 得分：____________\r\n\r\n";

} // namespace

TEST(AnswerKey, ListsEachQuestionsAnswerUnderItsNumber)
{
    const KeyCase cases[] = {
        { "one letter, several letters, 对 and 错",
            kHeading + "1：【单选】甲\r\nA、是\r\nB、否\r\n正确答案：A\r\n2：【多选】乙\r\nA、一\r\n正确答案：BD\r\n"
                + "3：【判断】丙\r\n正确答案：对\r\n4：【判断】丁\r\n正确答案：错\r\n",
            "参考答案\r\n1. A  2. BD  3. 对  4. 错\r\n" },
        { "a missing answer is marked", kHeading + "1：甲\r\n正确答案：C\r\n2：乙\r\nA、一\r\n3：丙\r\n正确答案：B\r\n",
            "参考答案\r\n1. C  2. （无）  3. B\r\n" },
        { "an empty answer counts as missing", kHeading + "1：甲\r\n正确答案：\r\n2：乙\r\n正确答案：D\r\n",
            "参考答案\r\n1. （无）  2. D\r\n" },
        { "five to a line",
            kHeading + "1：a\n正确答案：A\n2：b\n正确答案：B\n3：c\n正确答案：C\n4：d\n正确答案：D\n"
                + "5：e\n正确答案：A\n6：f\n正确答案：B\n",
            "参考答案\r\n1. A  2. B  3. C  4. D  5. A\r\n6. B\r\n" },
        { "an answer in mid-line, blanks trimmed", kHeading + "7：甲\r\n选项一正确答案：　AC \t\r\n",
            "参考答案\r\n7. AC\r\n" },
        { "two answers of one question joined", kHeading + "1：甲\r\n正确答案：A\r\n正确答案：B正确答案：C\r\n",
            "参考答案\r\n1. A；B；C\r\n" },
        { "an answer above every question belongs to none", "正确答案：X\r\n1：甲\r\n正确答案：A",
            "参考答案\r\n1. A\r\n" },
        { "numbers as written, gaps and all", kHeading + "12：甲\r\n正确答案：A\r\n15：乙\r\n正确答案：B\r\n",
            "参考答案\r\n12. A  15. B\r\n" },
        { "a number needs the full-width colon", kHeading + "1：甲\r\n2:乙\r\n正确答案：B\r\n 3：丙\r\n正确答案：C\r\n",
            "参考答案\r\n1. B；C\r\n" },
        { "a question without answers only", kHeading + "1：甲\r\n2：乙\r\n", std::nullopt },
        { "the start template", kHeading, std::nullopt },
        { "answers but no question", "正确答案：A\r\n", std::nullopt },
        { "empty paper", "", std::nullopt },
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answerKey(c.paper), c.key);
    }
}
