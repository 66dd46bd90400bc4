#include <gtest/gtest.h>

#include "../Fixtures.h"
#include "draw/Generator.h"

#include <map>
#include <set>
#include <string>

using namespace tesvora::bank;

namespace {

std::string fixturePath(const std::string& name)
{
    return (kFixtureDir / name).string();
}

const std::string kSampleBank = TESVORA_SAMPLE_BANK;

// The questions of draw/answer-past-z.xlsx by row, with "#" where the number goes.
const std::map<int, std::string> kPastZQuestions = {
    { 2, "#：【单选】哪一项是水的化学式？\r\nA. H2O\r\nB. CO2\r\nC. O2\r\nD. NaCl\r\n正确答案：A\r\n" },
    { 4,
        "#：【多选】第一行\r\n第二行\r\nA. 甲\r\nB. 乙\r\nC. 丙\r\nD. 丁\r\nE. 戊\r\nF. 己\r\nG. 庚\r\nH. 辛\r\n"
        "正确答案：ACEG\r\n" },
    // Option cells without their letter get the letter of their column's heading.
    { 5, "#：【判断】没有序号的题目\r\nA. 对\r\nC. 错\r\n正确答案：对\r\n" },
    { 8, "#：【填空】最后一行的题目：𠮷\r\n正确答案：答案\r\n" },
};

std::string numbered(std::string question, int number)
{
    return question.replace(0, 1, std::to_string(number));
}

} // namespace

// A LibreOffice-made bank with the answer under "正确答案：" in column AB: the columns past Z are
// read from their own cells, L..AA are left out, empty rows, a row without a question and a row with
// text only after the answer column are no questions, and the in-cell line break becomes CR LF.
TEST(RunPress, ComposesEveryQuestionOfARealBankWithItsAnswerPastZ)
{
    RandomEngine engine(3);
    DrawHistory history;
    const auto result = runPress(fixturePath("draw/answer-past-z.xlsx"), { 1, 1, 10 }, 20, engine, history);
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_TRUE(result->overRange);
    EXPECT_EQ(std::set<int>(result->rows.begin(), result->rows.end()), (std::set<int> { 2, 4, 5, 8 }));
    std::string expected;
    for (size_t i = 0; i < result->rows.size(); ++i)
        expected += numbered(kPastZQuestions.at(result->rows[i]), 21 + int(i));
    EXPECT_EQ(result->text, expected);
    EXPECT_EQ(result->counter, 24);
}

TEST(RunPress, RemembersRowsPerBankFileAndSheetUntilCleared)
{
    RandomEngine engine(9);
    DrawHistory history;
    std::set<int> drawn;
    for (int press = 0; press < 3; ++press) {
        const auto result = runPress(kSampleBank, { 1, 1, 10 }, press * 10, engine, history);
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_FALSE(result->overRange);
        drawn.insert(result->rows.begin(), result->rows.end());
    }
    // The sample bank's 30 questions in rows 2..31, each once.
    EXPECT_EQ(drawn.size(), 30u);
    EXPECT_EQ(*drawn.begin(), 2);
    EXPECT_EQ(*drawn.rbegin(), 31);
    // Another spelling of the same file shares its rows; a cleared history has them all again.
    const std::string sameFile
        = kSampleBank.substr(0, kSampleBank.rfind('/')) + "/./" + kSampleBank.substr(kSampleBank.rfind('/') + 1);
    auto again = runPress(sameFile, { 1, 1, 1 }, 30, engine, history);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->overRange);
    EXPECT_TRUE(again->rows.empty());
    history.clear();
    again = runPress(kSampleBank, { 1, 1, 30 }, 0, engine, history);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->overRange);
    EXPECT_EQ(again->rows.size(), 30u);
}

TEST(RunPress, StopsWithAReasonAndRemembersNothing)
{
    const struct {
        const char* name;
        std::string path;
        PressSettings settings;
        PressErrorCode code;
        std::string says;
    } cases[] = {
        { "NoBankChosen", "", { 1, 1, 5 }, PressErrorCode::NoBank, "请先在“题库选择”中双击选择题库文件。" },
        { "MissingFile", fixturePath("no-such-bank.xlsx"), { 1, 1, 5 }, PressErrorCode::Unreadable,
            "无法打开题库：" + fixturePath("no-such-bank.xlsx") + "\n文件不存在" },
        { "NotAWorkbook", fixturePath("not-a-workbook.doc"), { 1, 1, 5 }, PressErrorCode::Unreadable,
            "无法打开题库：" + fixturePath("not-a-workbook.doc") + "\n不是支持的表格文件" },
        { "Truncated", fixturePath("truncated.xlsx"), { 1, 1, 5 }, PressErrorCode::Unreadable, "无法打开题库：" },
        // Opens fine; its first row, the heading row, is found damaged only as it is read.
        { "HeadingRowDamaged", fixturePath("xlsx/deep-nesting.xlsx"), { 1, 1, 5 }, PressErrorCode::Unreadable,
            "无法打开题库：" + fixturePath("xlsx/deep-nesting.xlsx") + "\n文件已损坏。" },
        { "SheetPastTheLast", fixturePath("sample.xlsx"), { 4, 1, 5 }, PressErrorCode::NoSuchSheet,
            "题库中没有第 4 张表格。这个题库共有 3 张表格：1“题库”、2“空表”、3“偏移”。请在“表格选择”中填写 1 到 3 "
            "之间的数字。" },
        { "SheetZero", fixturePath("sample.xlsx"), { 0, 1, 5 }, PressErrorCode::NoSuchSheet, "没有第 0 张表格" },
        { "EmptySheet", fixturePath("sample.xlsx"), { 2, 1, 5 }, PressErrorCode::HeadingRowOutside,
            "表格“空表”是空的" },
        { "HeadingPastLastRow", fixturePath("sample.xlsx"), { 1, 8, 5 }, PressErrorCode::HeadingRowOutside,
            "只用到第 7 行" },
        { "HeadingRowWithoutAnswer", fixturePath("sample.xlsx"), { 1, 2, 5 }, PressErrorCode::NoAnswerHeading,
            "第 2 行中没有答案列的表头（如“答案”“正确答案”“参考答案”）。第 1 行像是表头，请在“表头所在行”中填写 1。" },
        // Errors come first even when nothing would be drawn.
        { "NoBankCountZero", "", { 1, 1, 0 }, PressErrorCode::NoBank, "请先" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RandomEngine engine(1);
        DrawHistory history;
        const auto result = runPress(c.path, c.settings, 4, engine, history);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, c.code);
        EXPECT_NE(result.error().message.find(c.says), std::string::npos) << result.error().message;
        EXPECT_TRUE(history.drawnRows(c.path, c.settings.sheetNumber).empty());
    }
}
