#include <gtest/gtest.h>

#include "common/GridSheet.h"
#include "draw/Generator.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace tesvora::bank;

namespace {

// Draws on a sheet held in memory; the reading of real files is tested in PressTest.
PressResult draw(const Sheet& sheet, std::int32_t count, std::uint64_t seed, std::int32_t counter = 0,
    const std::set<int>& alreadyDrawn = {}, std::int32_t headingRow = 1)
{
    RandomEngine engine(seed);
    auto result = drawQuestions(sheet, { 1, headingRow, count }, counter, engine, alreadyDrawn);
    EXPECT_TRUE(result) << (result ? "" : result.error().message);
    return result ? *result : PressResult {};
}

// A title in row 1, headings in row 2 with the answer in column 4 and a note in column 6, then
// questions in rows 3..12 whose column 3 names their row; row 6 is empty, row 9 has text only in
// the note column, after the answer column.
GridSheet bankWithGaps()
{
    GridSheet sheet("题库");
    sheet.set(1, 1, "安全考试");
    const char* headings[] = { "序号", "题型", "题目", "正确答案", "分值", "备注" };
    for (int col = 1; col <= 6; ++col)
        sheet.set(2, col, headings[col - 1]);
    for (int row = 3; row <= 12; ++row) {
        if (row == 6)
            continue;
        if (row == 9) {
            sheet.set(row, 6, "只有备注");
            continue;
        }
        sheet.set(row, 3, "第" + std::to_string(row) + "行");
        sheet.set(row, 4, "A");
    }
    return sheet;
}

const std::set<int> kQuestionRows = { 3, 4, 5, 7, 8, 10, 11, 12 };

// `rows` question rows under a heading in row 1, numbered in column 1, the answer in column 2.
GridSheet numberedBank(int rows)
{
    GridSheet sheet("大题库");
    sheet.set(1, 1, "序号");
    sheet.set(1, 2, "正确答案");
    for (int row = 2; row <= rows + 1; ++row) {
        sheet.set(row, 1, std::to_string(row));
        sheet.set(row, 2, "B");
    }
    return sheet;
}

} // namespace

TEST(DrawQuestions, DrawsDistinctQuestionRowsOnlyAndReachesTheLastRow)
{
    const GridSheet sheet = bankWithGaps();
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const PressResult result = draw(sheet, 5, seed, 0, {}, 2);
        ASSERT_EQ(result.rows.size(), 5u);
        const std::set<int> distinct(result.rows.begin(), result.rows.end());
        EXPECT_EQ(distinct.size(), 5u) << "a row came twice in one press";
        for (const int row : result.rows)
            EXPECT_TRUE(kQuestionRows.contains(row)) << "drew row " << row;
        seen.insert(result.rows.begin(), result.rows.end());
    }
    // Every question row comes up, the first below the heading and the last used row included.
    EXPECT_EQ(seen, kQuestionRows);
}

TEST(DrawQuestions, ReachesEveryQuestionOfALargeSheetAboutEquallyOften)
{
    const int questions = 40000;
    const GridSheet sheet = numberedBank(questions);
    std::vector<int> hits(questions + 2, 0);
    int presses = 0, pastTwoTo15 = 0, draws = 0;
    for (int unseen = questions; unseen > 0 && presses < 1000; ++presses) {
        for (const int row : draw(sheet, 8000, 1000 + presses).rows) {
            unseen -= hits[row]++ == 0;
            pastTwoTo15 += row > 32769;
            ++draws;
        }
    }
    EXPECT_EQ(std::count(hits.begin() + 2, hits.end(), 0), 0) << "rows never drawn after " << presses << " presses";
    // Rows 32770..40001 are 7,232 of the 40,000 questions: they take their share of the draws.
    EXPECT_NEAR(double(pastTwoTo15) / draws, 7232.0 / 40000.0, 0.01);
}

TEST(DrawQuestions, LeavesOutRowsAlreadyDrawnThenWarnsAndAppendsAllThatRemain)
{
    const GridSheet sheet = bankWithGaps();
    const PressResult first = draw(sheet, 5, 11, 0, {}, 2);
    EXPECT_FALSE(first.overRange);
    std::set<int> drawn(first.rows.begin(), first.rows.end());

    const PressResult second = draw(sheet, 10, 12, first.counter, drawn, 2);
    EXPECT_TRUE(second.overRange);
    ASSERT_EQ(second.rows.size(), 3u);
    for (const int row : second.rows)
        EXPECT_FALSE(drawn.contains(row)) << "row " << row << " came again";
    drawn.insert(second.rows.begin(), second.rows.end());
    EXPECT_EQ(drawn, kQuestionRows);
    EXPECT_EQ(second.counter, 8);

    const PressResult third = draw(sheet, 1, 13, second.counter, drawn, 2);
    EXPECT_TRUE(third.overRange);
    EXPECT_TRUE(third.rows.empty());
    EXPECT_EQ(third.text, "");
    EXPECT_EQ(third.counter, 8);
}

TEST(DrawQuestions, ExactlyAllThatRemainIsNotOverRange)
{
    const PressResult result = draw(bankWithGaps(), 8, 5, 0, {}, 2);
    EXPECT_FALSE(result.overRange);
    EXPECT_EQ(std::set<int>(result.rows.begin(), result.rows.end()), kQuestionRows);
}

TEST(DrawQuestions, NumbersContinueFromTheCounter)
{
    const GridSheet sheet = numberedBank(3);
    const PressResult first = draw(sheet, 2, 1);
    const PressResult second = draw(sheet, 1, 2, first.counter);
    EXPECT_EQ(first.counter, 2);
    EXPECT_EQ(second.counter, 3);
    // The row's own number in column 1 is never copied; the counter gives the number. The answer
    // column 2 is written as the label, and each question ends its line.
    EXPECT_EQ(first.text, "1：【B】\r\n2：【B】\r\n");
    EXPECT_EQ(second.text, "3：【B】\r\n");
}

TEST(DrawQuestions, TheSameSeedDrawsTheSameRows)
{
    const GridSheet sheet = numberedBank(1000);
    const PressResult a = draw(sheet, 20, 77);
    const PressResult b = draw(sheet, 20, 77);
    const PressResult other = draw(sheet, 20, 78);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.text, b.text);
    EXPECT_NE(a.rows, other.rows);
}

TEST(DrawQuestions, ACountOfZeroOrLessDrawsNothingAndWarnsNothing)
{
    const GridSheet sheet = numberedBank(3);
    for (const std::int32_t count : { 0, -1, -2147483647 - 1 }) {
        SCOPED_TRACE(count);
        const PressResult result = draw(sheet, count, 1, 7);
        EXPECT_TRUE(result.rows.empty());
        EXPECT_FALSE(result.overRange);
        EXPECT_EQ(result.text, "");
        EXPECT_EQ(result.counter, 7);
    }
}

TEST(DrawQuestions, TheCounterWrapsLikeA32BitInteger)
{
    const PressResult result = draw(numberedBank(2), 2, 1, 2147483647);
    EXPECT_EQ(result.counter, -2147483647);
    EXPECT_EQ(result.text, "-2147483648：【B】\r\n-2147483647：【B】\r\n");
}

TEST(DrawQuestions, StopsWithAReasonWhenTheHeadingRowIsWrong)
{
    const GridSheet sheet = bankWithGaps();
    GridSheet empty("空表");
    GridSheet noAnswer("无答案");
    noAnswer.set(1, 1, "题目");
    noAnswer.set(2, 1, "第一题");
    const struct {
        const char* name;
        const Sheet& sheet;
        std::int32_t headingRow;
        PressErrorCode code;
        std::string says;
    } cases[] = {
        { "RowZero", sheet, 0, PressErrorCode::HeadingRowOutside, "表头所在行填的是 0，而表格“题库”只用到第 12 行" },
        { "Negative", sheet, -3, PressErrorCode::HeadingRowOutside, "表头所在行填的是 -3" },
        { "PastLastRow", sheet, 13, PressErrorCode::HeadingRowOutside, "（1 到 12）" },
        { "EmptySheet", empty, 1, PressErrorCode::HeadingRowOutside, "表格“空表”是空的" },
        { "NoAnswerAnywhere", noAnswer, 1, PressErrorCode::NoAnswerHeading,
            "表格“无答案”的第 1 行中没有答案列的表头（如“答案”“正确答案”“参考答案”）。请在“表头所在行”" },
        // A heading row typed in is kept, and the message names the row that has the headings.
        { "QuestionRowTyped", sheet, 3, PressErrorCode::NoAnswerHeading,
            "第 3 行中没有答案列的表头（如“答案”“正确答案”“参考答案”）。第 2 行像是表头，请在“表头所在行”中填写 2。" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RandomEngine engine(1);
        const auto result = drawQuestions(c.sheet, { 1, c.headingRow, 5 }, 4, engine, {});
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, c.code);
        EXPECT_NE(result.error().message.find(c.says), std::string::npos) << result.error().message;
        // Every message also says what to do, in the words of the box to change.
        EXPECT_NE(result.error().message.find("请"), std::string::npos) << result.error().message;
    }
}

TEST(PressSettings, ReadsTheBoxesWithTheirDefaults)
{
    const PressSettings empty = PressSettings::fromBoxes("", "", "");
    EXPECT_EQ(empty.sheetNumber, 1);
    EXPECT_EQ(empty.headingRow, 1);
    EXPECT_EQ(empty.count, 0);
    const PressSettings typed = PressSettings::fromBoxes("２", " 3", "１0题");
    EXPECT_EQ(typed.sheetNumber, 2);
    EXPECT_EQ(typed.headingRow, 3);
    EXPECT_EQ(typed.count, 10);
}
