#include <gtest/gtest.h>

#include "../Fixtures.h"
#include "OpenBank.h"
#include "common/GridSheet.h"
#include "draw/Generator.h"
#include "draw/LayoutSummary.h"
#include "draw/QuestionText.h"

#include <algorithm>
#include <set>
#include <string>

using namespace tesvora::bank;

namespace {

const std::string kLayouts = (kFixtureDir / "draw/layouts.xlsx").string();

// Every question of sheet `sheet` of draw/layouts.xlsx, each with "#" for its number, as one press draws them.
std::set<std::string> allQuestions(int sheet, const PressSettings& asked = {})
{
    PressSettings settings = asked;
    settings.sheetNumber = sheet;
    settings.count = 99;
    RandomEngine engine(5);
    DrawHistory history;
    const auto result = runPress(kLayouts, settings, 0, engine, history);
    EXPECT_TRUE(result) << (result ? "" : result.error().message);
    std::set<std::string> texts;
    for (std::size_t i = 0; result && i < result->questions.size(); ++i)
        texts.insert("#" + formatDrawnQuestion(result->questions[i], result->layout, 0).substr(1));
    return texts;
}

std::string summaryOf(int sheet, PressSettings settings = {})
{
    settings.sheetNumber = sheet;
    const auto report = inspectLayout(kLayouts, settings);
    return report ? layoutSummary(*report) : report.error().message;
}

} // namespace

// Each sheet of the fixture is a way real banks lay their columns out; the line the window shows
// says which column holds what and how many questions there are.
TEST(BankLayout, RecognisesTheLayoutsOfRealBanks)
{
    const struct {
        int sheet;
        const char* summary;
    } cases[] = {
        { 1, "第1行为表头：题干 A列，选项 B–E列，答案 F列；可抽 3 题" },
        // Under a title row; section rows, the blank row and the repeated heading row are no questions.
        { 2, "第2行为表头（自动找到）：题干 B列，选项 D–H列，答案 C列；可抽 4 题" },
        { 3, "第1行为表头：题干 A列，选项 B列（一格），答案 C列，解析 D列；可抽 2 题" },
        { 4, "第1行为表头：题干 C列，选项 E–H列，答案 D列，题型 B列；可抽 2 题" },
        // "类型" holding topics is no type column.
        { 5, "第1行为表头：题干 B列，选项 C–F列，答案 G列；可抽 3 题" },
        // An instruction row that names the fields is passed over for the real heading row.
        { 6, "第2行为表头（自动找到）：题干 B列，选项 E–H列，答案 C列，题型 A列，解析 D列；可抽 2 题" },
        { 7, "第1行为表头：题干 C列，选项 D–G列，答案 H列，题型 B列；可抽 3 题" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        EXPECT_EQ(summaryOf(c.sheet), c.summary);
    }
}

TEST(BankLayout, LaysQuestionsOutByRole)
{
    EXPECT_EQ(allQuestions(1),
        (std::set<std::string> {
            "#：水的化学式是？\r\nA. H2O\r\nB. CO2\r\nC. O2\r\nD. NaCl\r\n正确答案：A\r\n",
            "#：1+1等于几？\r\nA. 1\r\nB. 2\r\nC. 3\r\nD. 4\r\n正确答案：B\r\n",
            "#：地球是圆的。\r\nA. 正确\r\nB. 错误\r\n正确答案：A\r\n",
        }));
    // The answer stands before the options in the sheet and last on the paper; cells are trimmed;
    // options writing their own letter are kept as written.
    EXPECT_EQ(allQuestions(2),
        (std::set<std::string> {
            "#：火警电话是多少？\r\nA. 110\r\nB. 119\r\nC. 120\r\nD. 122\r\n正确答案：B\r\n",
            "#：灭火器压力表指针在哪个区域表示正常？\r\nA. 红色\r\nB. 黄色\r\nC. 绿色\r\n正确答案：C\r\n",
            "#：哪些是安全色？\r\nA. 红\r\nB. 黄\r\nC. 蓝\r\nD. 粉\r\nE. 绿\r\n正确答案：ABCE\r\n",
            "#：触电后应先怎样？\r\nA. 切断电源\r\nB. 拉人\r\n正确答案：A\r\n",
        }));
    EXPECT_EQ(allQuestions(3),
        (std::set<std::string> {
            "#：我国的首都是？\r\nA.上海\r\nB.北京\r\nC.广州\r\n正确答案：B\r\n解析：北京是首都。\r\n",
            "#：二选一\r\nA、对\r\nB、错\r\n正确答案：A\r\n",
        }));
    EXPECT_EQ(allQuestions(4),
        (std::set<std::string> {
            "#：【0】Which is a prime?\r\nA. 4\r\nB. 6\r\nC. 7\r\nD. 9\r\n正确答案：C\r\n",
            "#：【1】Which are even?\r\nA. 2\r\nB. 4\r\nC. 5\r\n正确答案：AB\r\n",
        }));
    EXPECT_EQ(allQuestions(6),
        (std::set<std::string> {
            "#：【单选题】太阳从哪边升起？\r\nA. 东\r\nB. 西\r\nC. 南\r\nD. 北\r\n正确答案：A\r\n解析：常识\r\n",
            "#：【判断题】水在零度结冰。\r\n正确答案：正确\r\n",
        }));
}

// The classic template with lettered options gives the paper the positional layout gives, byte for byte.
TEST(BankLayout, TemplateShapedBanksKeepTheirPaper)
{
    for (const std::string& bank : { kLayouts, std::string(TESVORA_SAMPLE_BANK) }) {
        SCOPED_TRACE(bank);
        auto workbook = OpenBank(bank);
        ASSERT_TRUE(workbook);
        auto sheet = SelectSheet(**workbook, bank == kLayouts ? 7 : 1);
        ASSERT_TRUE(sheet);
        const auto layout = recogniseLayout(**sheet, {});
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->mode, LayoutMode::Roles);
        const auto rows = possibleQuestionRows(**sheet, *layout);
        ASSERT_TRUE(rows);
        ASSERT_FALSE(rows->empty());
        for (const int row : *rows) {
            const auto cells = (*sheet)->readRow(row, layout->answerColumn);
            ASSERT_TRUE(cells);
            EXPECT_EQ(formatQuestionByRoles(*cells, layout->model, 7), formatQuestion(*cells, layout->answerColumn, 7))
                << "row " << row;
        }
    }
}

TEST(BankLayout, AHeadingRowTypedInIsKept)
{
    // Row 3 of the sectioned sheet is a section row: kept as typed, nothing to draw, the message names row 2.
    PressSettings typed(2, 3, 5);
    EXPECT_FALSE(typed.mayFindHeadingRow);
    RandomEngine engine(1);
    DrawHistory history;
    const auto result = runPress(kLayouts, typed, 0, engine, history);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("第 2 行像是表头，请在“表头所在行”中填写 2。"), std::string::npos)
        << result.error().message;
    // Typed as the row it is, it is used.
    EXPECT_EQ(summaryOf(2, PressSettings(2, 2, 0)), "第2行为表头：题干 B列，选项 D–H列，答案 C列；可抽 4 题");
}

// A sheet of blocks, each under its own heading row with the columns elsewhere (as a printed bank
// converted page by page leaves it): the heading row of a later block is no question of the first,
// nor is its own heading row repeated.
TEST(BankLayout, TheHeadingRowOfAnotherBlockIsNoQuestion)
{
    GridSheet sheet("题库");
    const std::vector<std::vector<std::string>> rows = {
        { "序号", "题干内容", "参考答案", "选项A", "选项B" },
        { "1", "甲？", "A", "对", "错" },
        { "序号", "题干内容", "参考答案", "选项A", "选项B" },
        { "2", "乙？", "B", "是", "否" },
        { "序号", "题干内容", "选项A", "选项B", "参考答案" },
        { "3", "丙？", "一", "二", "A" },
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            sheet.set(int(r) + 1, int(c) + 1, rows[r][c]);
    }
    const auto layout = recogniseLayout(sheet, LayoutChoice {});
    ASSERT_TRUE(layout);
    std::vector<bool> questions;
    for (int row = 2; row <= 6; ++row)
        questions.push_back(isQuestionRow(sheet, *layout, row).value());
    // Row 6 is read under the first block's columns, as the press was asked to.
    EXPECT_EQ(questions, (std::vector<bool> { true, false, true, false, true }));
}

TEST(BankLayout, ColumnsSetByHandHoldWithoutAHeadingRow)
{
    std::string error;
    PressSettings settings(1, 0, 0);
    settings.columns = parseColumnRoles("question=B,answer=G,options=C-F,type=A", error);
    ASSERT_TRUE(settings.columns) << error;
    // The heading row is no heading now: it is drawn like any row.
    EXPECT_EQ(summaryOf(5, settings), "无表头（按列设置）：题干 B列，选项 C–F列，答案 G列，题型 A列；可抽 4 题");
    EXPECT_TRUE(allQuestions(5, settings)
                    .contains("#：【历史人物】谁写了《史记》？\r\nA. 司马迁\r\nB. 班固\r\nC. "
                              "李白\r\nD. 杜甫\r\n正确答案：A\r\n"));
}

TEST(ParseColumnRoles, ReadsTheCommandLineSetting)
{
    std::string error;
    const auto roles = parseColumnRoles("question=c,answer=D,options=E-G,optionsCell=AA,analysis=H", error);
    ASSERT_TRUE(roles) << error;
    const QuestionModel model = QuestionModel::fromRoles(*roles);
    EXPECT_EQ(model.question, 3);
    EXPECT_EQ(model.answer, 4);
    EXPECT_EQ(model.optionColumns(), (std::vector<int> { 5, 6, 7 }));
    EXPECT_EQ(model.optionsCell, 27);
    EXPECT_EQ(model.analysis, 8);
    for (const char* bad :
        { "question", "stem=C", "options=G-E", "options=A-K", "question=C,answer=C", "answer=C-D", "question=1" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseColumnRoles(bad, error));
        EXPECT_FALSE(error.empty());
    }
}
