#include <gtest/gtest.h>

#include "../Fixtures.h"
#include "draw/TypePress.h"

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace tesvora::bank;

namespace {

const std::string kTypes = (kFixtureDir / "draw/types.xlsx").string();
const std::string kSampleBank = TESVORA_SAMPLE_BANK;

// The question rows of each type in draw/types.xlsx and their scores in tenths.
const std::map<std::string, std::set<int>> kRowsOfType = {
    { "单选题", { 2, 3, 4, 5 } },
    { "多选题", { 6, 7, 8 } },
    { "判断题", { 9, 10 } },
    { "填空题", { 11 } },
    { "简答题", { 12, 13 } },
    { "案例分析题", { 14 } },
};
const std::map<int, int> kScores = { { 2, 20 }, { 3, 20 }, { 4, 20 }, { 5, 20 }, { 6, 30 }, { 7, 40 }, { 8, 40 },
    { 9, 5 }, { 10, 5 }, { 11, 15 }, { 14, 100 } };

struct Listed {
    std::string type;
    std::vector<int> rows;
    int onPaper;
    std::set<int> scores;
    bool operator==(const Listed&) const = default;
};

void PrintTo(const Listed& l, std::ostream* out)
{
    *out << l.type << " rows " << testing::PrintToString(l.rows) << " on paper " << l.onPaper << " scores "
         << testing::PrintToString(l.scores);
}

std::vector<Listed> listed(const TypeCensus& census)
{
    std::vector<Listed> out;
    for (const TypeRows& t : census.types)
        out.push_back({ t.type, t.rows, t.onPaper, t.scoresSeen });
    return out;
}

// The numbers the questions of `text` start with, in order.
std::vector<int> questionNumbers(const std::string& text)
{
    std::vector<int> numbers;
    static const std::regex start("(?:^|\r\n)(\\d+)：");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), start); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stoi((*it)[1]));
    return numbers;
}

} // namespace

TEST(InspectTypes, ListsMergedTypesWithTheirScoresInTheUsualOrder)
{
    DrawHistory history;
    history.remember(historyKey(kTypes), 1, { 3, 9 });
    const auto report = inspectTypes(kTypes, { 1, 1, 0 }, history);
    ASSERT_TRUE(report) << report.error().message;
    const std::vector<Listed> expected = {
        { "单选题", { 2, 4, 5 }, 1, { 20 } },
        { "多选题", { 6, 7, 8 }, 0, { 30, 40 } },
        { "判断题", { 10 }, 1, { 5 } },
        { "填空题", { 11 }, 0, { 15 } },
        { "简答题", { 12, 13 }, 0, {} },
        { "案例分析题", { 14 }, 0, { 100 } },
    };
    EXPECT_EQ(listed(report->census), expected);
}

TEST(InspectTypes, TellsTypesFromAnswersWithoutATypeColumn)
{
    const auto report = inspectTypes(kTypes, { 2, 1, 0 }, {});
    ASSERT_TRUE(report) << report.error().message;
    const std::vector<Listed> expected = {
        { "单选题", { 2, 4, 11 }, 0, {} },
        { "多选题", { 3 }, 0, {} },
        { "判断题", { 5, 6, 7, 8, 9, 10, 12 }, 0, {} },
        { "其他", { 13, 14 }, 0, {} },
    };
    EXPECT_EQ(listed(report->census), expected);
}

// A sheet answering every question 1 or 0, without options, writes true and false as digits; the
// lone "1" among the text answers above stays 其他.
TEST(InspectTypes, ReadsASheetOfOnesAndZerosAsTrueOrFalse)
{
    DrawHistory history;
    history.remember(historyKey(kTypes), 3, { 3 });
    const auto report = inspectTypes(kTypes, { 3, 1, 0 }, history);
    ASSERT_TRUE(report) << report.error().message;
    const std::vector<Listed> expected = { { "判断题", { 2, 4, 5 }, 1, { 10 } } };
    EXPECT_EQ(listed(report->census), expected);
}

// Options in one cell, with letters or between commas: an answer written as one of them is 单选题.
TEST(InspectTypes, TellsAnOptionsTextInOneCellOfOptions)
{
    const auto report = inspectTypes(kTypes, { 4, 1, 0 }, {});
    ASSERT_TRUE(report) << report.error().message;
    ASSERT_GT(report->layout.model.optionsCell, 0);
    const std::vector<Listed> expected = { { "单选题", { 2, 3, 4 }, 0, {} }, { "其他", { 5 }, 0, {} } };
    EXPECT_EQ(listed(report->census), expected);
}

// Sections in the order asked, ordinals past 十 going on from the last press, numbers from the counter,
// a score each as given, as the bank has it for all, or each question's own; the total closes the press.
TEST(RunTypePress, WritesSectionsWithHeadingsAndTheTotal)
{
    RandomEngine engine(11);
    DrawHistory history;
    const std::vector<SectionRequest> requests
        = { { "判断题", 2, std::nullopt }, { "填空题", 0, 10 }, { "单选题", 3, 25 }, { "多选题", 2, std::nullopt } };
    const auto result = runTypePress(kTypes, { 1, 1, 0 }, requests, 7, 10, engine, history);
    ASSERT_TRUE(result) << result.error().message;
    ASSERT_EQ(result->sections.size(), 3u);
    const auto& multiple = result->sections[2].questions;
    ASSERT_EQ(multiple.size(), 2u);
    const int multipleScore = kScores.at(multiple[0].row) + kScores.at(multiple[1].row);
    const std::string multipleTotal = multipleScore == 70 ? "7" : "8";
    EXPECT_EQ(result->sections[0].heading, "十一、判断题（共2题，每题0.5分，共1分）");
    EXPECT_EQ(result->sections[1].heading, "十二、单选题（共3题，每题2.5分，共7.5分）");
    EXPECT_EQ(result->sections[2].heading, "十三、多选题（共2题，每题分值不同，共" + multipleTotal + "分）");
    std::set<int> rows;
    for (const PaperSection& section : result->sections) {
        for (const DrawnQuestion& question : section.questions) {
            EXPECT_TRUE(kRowsOfType.at(section.type).contains(question.row)) << section.type << question.row;
            rows.insert(question.row);
        }
        EXPECT_NE(result->text.find(section.heading + "\r\n"), std::string::npos);
    }
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_EQ(questionNumbers(result->text), (std::vector<int> { 8, 9, 10, 11, 12, 13, 14 }));
    EXPECT_EQ(result->counter, 14);
    EXPECT_EQ(result->lastOrdinal, 13);
    const std::string total = multipleScore == 70 ? "15.5" : "16.5";
    EXPECT_TRUE(
        result->text.ends_with("正确答案：" + multiple[1].cells[7] + "\r\n（本次共7题，满分" + total + "分）\r\n"))
        << result->text;
    EXPECT_TRUE(result->text.starts_with("十一、判断题（共2题，每题0.5分，共1分）\r\n8：【判断】判断"));
    EXPECT_EQ(history.drawnRows(historyKey(kTypes), 1), rows);
}

TEST(RunTypePress, PressesGoOnWithoutRepeatsUntilATypeRunsOut)
{
    RandomEngine engine(5);
    DrawHistory history;
    std::set<int> drawn;
    std::int32_t counter = 0;
    int ordinal = 0;
    for (int press = 0; press < 2; ++press) {
        const auto result
            = runTypePress(kSampleBank, { 1, 1, 0 }, { { "单选", 6, 20 } }, counter, ordinal, engine, history);
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_TRUE(
            result->text.starts_with(std::string(press == 0 ? "一" : "二") + "、单选题（共6题，每题2分，共12分）"));
        EXPECT_EQ(questionNumbers(result->text).front(), counter + 1);
        counter = result->counter;
        ordinal = result->lastOrdinal;
        drawn.insert(result->rows.begin(), result->rows.end());
    }
    EXPECT_EQ(drawn.size(), 12u);
    const auto spent
        = runTypePress(kSampleBank, { 1, 1, 0 }, { { "单选题", 1, 20 } }, counter, ordinal, engine, history);
    ASSERT_FALSE(spent);
    EXPECT_EQ(spent.error().message, "题型“单选题”只剩 0 题（另有 12 题已在试卷上），不够抽 1 题。请少抽一些。");
    EXPECT_EQ(history.drawnRows(historyKey(kSampleBank), 1).size(), 12u);
}

TEST(RunTypePress, TheSameSeedDrawsTheSamePaper)
{
    const std::vector<SectionRequest> requests = { { "多选题", 4, 40 }, { "判断题", 5, 10 }, { "单选题", 5, 20 } };
    auto press = [&](std::uint64_t seed) {
        RandomEngine engine(seed);
        DrawHistory history;
        const auto result = runTypePress(kSampleBank, { 1, 1, 0 }, requests, 0, 0, engine, history);
        return result ? result->text : result.error().message;
    };
    EXPECT_EQ(press(42), press(42));
    EXPECT_NE(press(42), press(43));
    EXPECT_TRUE(press(42).ends_with("（本次共14题，满分31分）\r\n"));
}

TEST(RunTypePress, RefusesWhatTheSheetCannotGiveAndChangesNothing)
{
    const struct {
        const char* name;
        std::string path;
        int sheet;
        std::vector<SectionRequest> requests;
        PressErrorCode code;
        std::string says;
    } cases[] = {
        { "TypeNotInSheet", kTypes, 2, { { "填空题", 1, 10 } }, PressErrorCode::BadSectionRequest,
            "表格“无题型”中没有题型“填空题”的题目。这张表格有：单选题 3 题、多选题 1 题、判断题 7 题、其他 2 题。" },
        { "MoreThanItHas", kTypes, 1, { { "单选题", 2, 10 }, { "多选题", 4, 10 } }, PressErrorCode::BadSectionRequest,
            "题型“多选题”只剩 3 题，不够抽 4 题。" },
        { "TypeTwice", kTypes, 1, { { "单选题", 1, 10 }, { "单选题", 1, 20 } }, PressErrorCode::BadSectionRequest,
            "题型“单选题”写了两次" },
        { "NoScoreAnywhere", kTypes, 1, { { "简答题", 1, std::nullopt } }, PressErrorCode::BadSectionRequest,
            "题型“简答题”的题目在题库中没有分值" },
        { "NothingAsked", kTypes, 1, { { "单选题", 0, 10 } }, PressErrorCode::BadSectionRequest, "没有要抽的题目" },
        { "NoBank", "", 1, { { "单选题", 1, 10 } }, PressErrorCode::NoBank, "请先" },
        { "NoSuchSheet", kTypes, 5, { { "单选题", 1, 10 } }, PressErrorCode::NoSuchSheet, "没有第 5 张表格" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RandomEngine engine(1);
        DrawHistory history;
        const auto result = runTypePress(c.path, { c.sheet, 1, 0 }, c.requests, 4, 0, engine, history);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, c.code);
        EXPECT_NE(result.error().message.find(c.says), std::string::npos) << result.error().message;
        EXPECT_TRUE(history.drawnRows(historyKey(c.path), c.sheet).empty());
    }
}
