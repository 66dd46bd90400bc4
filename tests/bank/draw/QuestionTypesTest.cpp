#include <gtest/gtest.h>

#include "draw/QuestionTypes.h"
#include "draw/Scores.h"
#include "draw/SectionRequests.h"

#include <optional>
#include <string>
#include <vector>

using namespace tesvora::bank;

namespace {

struct TypeCase {
    const char* cell;
    const char* merged;
};

// Spellings of one type merged; others kept as written; codes only the bank's maker reads left to the answer.
const TypeCase kTypeCells[] = {
    { "单选", "单选题" },
    { "单项选择题", "单选题" },
    { " 单选题 ", "单选题" },
    { "'单选题'", "单选题" },
    { "【多选】", "多选题" },
    { "多项选择题", "多选题" },
    { "是非题", "判断题" },
    { "判断", "判断题" },
    { "填空", "填空题" },
    { "问答题", "简答题" },
    { "简答", "简答题" },
    { "SC", "单选题" },
    { "Multiple Choice", "多选题" },
    { "ＴＦ", "判断题" },
    { "案例分析题", "案例分析题" },
    { "选择题", "选择题" },
    { "", "" },
    { "  ", "" },
    { "1", "" },
    { "\"0\"", "" },
};

TEST(MergedTypeName, MergesSpellingsOfOneType)
{
    for (const TypeCase& c : kTypeCells) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(mergedTypeName(c.cell), c.merged);
    }
}

struct AnswerCase {
    const char* answer;
    std::vector<std::string> options;
    const char* type;
};

const std::vector<std::string> kFour = { "甲", "乙", "丙", "丁" };
const std::vector<std::string> kSix = { "甲", "乙", "丙", "丁", "戊", "己" };

const AnswerCase kAnswers[] = {
    { "A", kFour, "单选题" },
    { "h", {}, "单选题" },
    { "Ｃ", kFour, "单选题" },
    { "[\"B\"]", kFour, "单选题" },
    { "AC", kFour, "多选题" },
    { "A,B,D", kFour, "多选题" },
    { "A、C", kFour, "多选题" },
    { "[\"A\",\"C\"]", kFour, "多选题" },
    { "A B", kFour, "多选题" },
    { "对", {}, "判断题" },
    { "错", {}, "判断题" },
    { "√", {}, "判断题" },
    { "×", {}, "判断题" },
    { "正确", {}, "判断题" },
    { "错误", {}, "判断题" },
    { "T", {}, "判断题" },
    { "F", kFour, "判断题" },
    { "f", {}, "判断题" },
    // F names the sixth option when there is one.
    { "F", kSix, "单选题" },
    // A letter answering an option pair that reads true and false (or yes and no).
    { "A", { "正确", "错误" }, "判断题" },
    { "B", { "A. 是", "B. 否", "", "" }, "判断题" },
    { "B", { "A、正确", "B、错误", "C", "D" }, "判断题" },
    { "A", { "正确", "错误", "都不对" }, "单选题" },
    // An answer written with its option's text.
    { "B、北京", kFour, "单选题" },
    { "A、正确", kFour, "判断题" },
    { "北京", kFour, "其他" },
    // Banks without letters: the option's number, or its whole text.
    { "1", kFour, "单选题" },
    { "4", kFour, "单选题" },
    { "5", kFour, "其他" },
    { "1", {}, "其他" },
    { "北京", { "上海", "北京", "广州" }, "单选题" },
    { "F=ma", { "F=ma", "E=mc²" }, "单选题" },
    { "北京", { "北京", "北京" }, "其他" },
    { "北", { "北京", "上海" }, "其他" },
    { "2", { "正确", "错误" }, "判断题" },
    { "ABI", kFour, "其他" },
    { "", kFour, "其他" },
};

TEST(TypeFromAnswer, TellsTheTypeFromTheAnswersShape)
{
    for (const AnswerCase& c : kAnswers) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(typeFromAnswer(c.answer, c.options), c.type);
    }
}

struct ScoreCase {
    const char* text;
    std::optional<int> typed; // parseScore
    std::optional<int> cell; // scoreOfCell
};

const ScoreCase kScores[] = {
    { "2", 20, 20 },
    { "0.5", 5, 5 },
    { "12.0", 120, 120 },
    { "10000", 100000, 100000 },
    { "10000.1", std::nullopt, std::nullopt },
    { "1.25", std::nullopt, 13 },
    { "1.24", std::nullopt, 12 },
    { " 3 ", std::nullopt, 30 },
    { "2分", std::nullopt, 20 },
    { "0", std::nullopt, std::nullopt },
    { "0.04", std::nullopt, std::nullopt },
    { "-1", std::nullopt, std::nullopt },
    { "1.", std::nullopt, std::nullopt },
    { ".5", std::nullopt, std::nullopt },
    { "abc", std::nullopt, std::nullopt },
    { "", std::nullopt, std::nullopt },
};

TEST(Scores, ReadInTenths)
{
    for (const ScoreCase& c : kScores) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseScore(c.text), c.typed);
        EXPECT_EQ(scoreOfCell(c.text), c.cell);
    }
}

TEST(ParseSectionRequests, ReadsTypesCountsAndScoresInOrder)
{
    std::string error;
    const auto requests = parseSectionRequests("判断=10x1, 单选题=10×2，多选题=5X0.5,简答题=2", error);
    ASSERT_TRUE(requests) << error;
    const std::vector<SectionRequest> expected
        = { { "判断题", 10, 10 }, { "单选题", 10, 20 }, { "多选题", 5, 5 }, { "简答题", 2, std::nullopt } };
    EXPECT_EQ(*requests, expected);
    // Written back as the window's 关于本卷 gives it to the command line, they read the same.
    const std::string written = sectionRequestsText(expected);
    EXPECT_EQ(written, "判断题=10x1,单选题=10x2,多选题=5x0.5,简答题=2");
    EXPECT_EQ(parseSectionRequests(written, error), expected) << error;
    EXPECT_EQ(sectionRequestsText({ { "填空题", 0, 10 }, { "判断题", 3, 15 } }), "判断题=3x1.5");
}

TEST(ParseSectionRequests, NamesThePartAtFault)
{
    const struct {
        const char* setting;
        const char* part;
    } cases[] = {
        { "", "如 单选题=10x2" },
        { "单选题=10x2,多选题", "“多选题”" },
        { "=3x2", "没有写题型" },
        { "单选题=ax2", "题数“a”不是整数" },
        { "单选题=-1x2", "题数“-1”不是整数" },
        { "单选题=2xab", "分值“ab”" },
        { "单选题=2x0.25", "分值“0.25”" },
        { "单选题=2x0", "分值“0”" },
        { "单选题=2x", "分值“”" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        std::string error;
        EXPECT_FALSE(parseSectionRequests(c.setting, error));
        EXPECT_NE(error.find(c.part), std::string::npos) << error;
    }
}

} // namespace
