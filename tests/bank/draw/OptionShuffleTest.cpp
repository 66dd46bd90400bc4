#include <gtest/gtest.h>

#include "ShownQuestions.h"
#include "draw/AnswerLetters.h"
#include "draw/OptionShuffle.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace tesvora::bank;

namespace {

constexpr int kSeeds = 400;

// Number, type, question, options A–D, answer: the common bank by roles.
BankLayout rolesLayout()
{
    BankLayout layout;
    layout.mode = LayoutMode::Roles;
    layout.model.number = 1;
    layout.model.type = 2;
    layout.model.question = 3;
    layout.model.options = { 4, 5, 6, 7 };
    layout.model.answer = 8;
    layout.answerColumn = 8;
    return layout;
}

// Options in one cell (column 4), answer in column 5.
BankLayout optionsCellLayout()
{
    BankLayout layout = rolesLayout();
    layout.model.options = {};
    layout.model.optionsCell = 4;
    layout.model.answer = layout.answerColumn = 5;
    return layout;
}

// The positions of a bank without recognised roles: options in 4..7, 正确答案 in 8.
BankLayout positionsLayout()
{
    BankLayout layout;
    layout.mode = LayoutMode::Positions;
    layout.answerColumn = 8;
    return layout;
}

using test::namedTexts;
using test::optionTexts;
using Shown = test::ShownQuestion;

Shown shown(const DrawnQuestion& question, const BankLayout& layout)
{
    return test::shownQuestions(formatDrawnQuestion(question, layout, 1)).at(0);
}

struct ShuffleCase {
    const char* name;
    BankLayout layout;
    std::vector<std::string> cells;
    const char* answerPattern; // what every shuffled answer looks like
    int orders; // how many different option orders the seeds must reach
    std::string pinned = {}; // an option that must keep its line
};

void PrintTo(const ShuffleCase& shuffle, std::ostream* out)
{
    *out << shuffle.name;
}

const ShuffleCase kShuffles[] = {
    { "SingleLetter", rolesLayout(), { "1", "单选", "问", "甲", "乙", "丙", "丁", "B" }, "^[A-D]$", 24 },
    { "TwoLetters", rolesLayout(), { "1", "多选", "问", "甲", "乙", "丙", "丁", "AC" }, "^[A-D][A-D]$", 24 },
    { "CommaKept", rolesLayout(), { "1", "多选", "问", "甲", "乙", "丙", "丁", "A,C" }, "^[A-D],[A-D]$", 24 },
    { "ChineseCommaKept", rolesLayout(), { "1", "多选", "问", "甲", "乙", "丙", "丁", " A、C " }, "^[A-D]、[A-D]$",
        24 },
    { "LowerCaseKept", rolesLayout(), { "1", "多选", "问", "甲", "乙", "丙", "丁", "ac" }, "^[a-d][a-d]$", 24 },
    { "AllFour", rolesLayout(), { "1", "多选", "问", "甲", "乙", "丙", "丁", "ABCD" }, "^ABCD$", 24 },
    { "OwnLettersRelettered", rolesLayout(), { "1", "单选", "问", "A. 正确", "B、错误", "(C) 三", "Ｄ．四", "D" },
        "^[A-D]$", 24 },
    { "AllOfTheAbovePinned", rolesLayout(), { "1", "多选", "问", "甲", "乙", "丙", "D、以上都是", "AD" },
        "^[A-D][A-D]$", 6, "以上都是" },
    { "NoneOfTheAbovePinnedMidway", rolesLayout(), { "1", "单选", "问", "x", "None of the above.", "y", "z", "B" },
        "^B$", 6, "None of the above." },
    { "GapInColumnsKept", rolesLayout(), { "1", "单选", "问", "甲", "乙", "", "丁", "D" }, "^[ABD]$", 6 },
    { "OptionsCell", optionsCellLayout(), { "1", "单选", "问", "A.甲 B.乙 C.丙 D.丁", "C" }, "^[A-D]$", 24 },
    { "OptionsCellOnLines", optionsCellLayout(), { "1", "多选", "问", "A、甲\nB、乙\nC、丙", "A;B" }, "^[A-C];[A-C]$",
        6 },
    { "PositionsOwnLetters", positionsLayout(), { "1", "单选", "问", "A、甲", "B、乙", "C、丙", "D、丁", "B" },
        "^[A-D]$", 24 },
    { "PositionsInOrder", positionsLayout(), { "1", "单选", "问", "甲", "", "丙", "丁", "C" }, "^[A-C]$", 6 },
};

class ShuffledOptions : public testing::TestWithParam<ShuffleCase> { };

TEST_P(ShuffledOptions, TheAnswerNamesTheSameOptionsInEveryOrder)
{
    const ShuffleCase& c = GetParam();
    const DrawnQuestion question { 2, c.cells };
    const Shown before = shown(question, c.layout);
    std::set<std::vector<std::pair<char, std::string>>> orders;
    for (int seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        RandomEngine engine(seed);
        const Shown after = shown(shuffledOptions(question, c.layout, engine), c.layout);
        EXPECT_EQ(optionTexts(after), optionTexts(before));
        EXPECT_EQ(namedTexts(after), namedTexts(before));
        EXPECT_TRUE(std::regex_match(after.answer, std::regex(c.answerPattern))) << after.answer;
        std::string letters = after.answer;
        std::erase_if(letters, [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); });
        EXPECT_TRUE(std::is_sorted(letters.begin(), letters.end())) << after.answer;
        // Every option line writes the letter of its place, as it did before the shuffle.
        for (std::size_t i = 0; i < after.options.size(); ++i)
            EXPECT_EQ(after.options[i].first, before.options[i].first) << i;
        for (std::size_t i = 0; i < after.options.size() && !c.pinned.empty(); ++i)
            EXPECT_EQ(after.options[i].second == c.pinned, before.options[i].second == c.pinned) << i;
        orders.insert(after.options);
    }
    EXPECT_EQ(int(orders.size()), c.orders);
}

INSTANTIATE_TEST_SUITE_P(Questions, ShuffledOptions, testing::ValuesIn(kShuffles),
    [](const testing::TestParamInfo<ShuffleCase>& info) { return std::string(info.param.name); });

} // namespace

TEST(ShuffledOptions, LeavesAloneWhatItCannotRemap)
{
    const struct {
        const char* name;
        BankLayout layout;
        std::vector<std::string> cells;
    } cases[] = {
        { "JudgementWithoutOptions", rolesLayout(), { "1", "判断", "问", "", "", "", "", "对" } },
        { "JudgementWithWordOptions", rolesLayout(), { "1", "判断", "问", "对", "错", "", "", "对" } },
        { "FillInTheBlank", rolesLayout(), { "1", "填空", "问____", "", "", "", "", "北京" } },
        { "AnswerIsOptionText", rolesLayout(), { "1", "单选", "问", "A、甲", "B、乙", "", "", "A、甲" } },
        { "LetterPastTheOptions", rolesLayout(), { "1", "单选", "问", "甲", "乙", "", "", "C" } },
        { "LetterOfAnEmptyColumn", rolesLayout(), { "1", "单选", "问", "甲", "乙", "", "丁", "C" } },
        { "RepeatedLetter", rolesLayout(), { "1", "多选", "问", "甲", "乙", "丙", "", "AA" } },
        { "OneOption", rolesLayout(), { "1", "单选", "问", "甲", "", "", "", "A" } },
        { "MixedCase", rolesLayout(), { "1", "多选", "问", "甲", "乙", "丙", "", "Ab" } },
        { "CellWithTextBeforeA", optionsCellLayout(), { "1", "单选", "问", "选项：A.甲 B.乙", "A" } },
        { "CellWithoutMarkers", optionsCellLayout(), { "1", "单选", "问", "甲,乙,丙", "B" } },
        { "PositionsJudgement", positionsLayout(), { "1", "判断", "问", "", "", "", "", "错" } },
        { "ShortRow", rolesLayout(), { "1", "单选", "问", "甲" } },
        // True-or-false questions written as a choice keep 正确 before 错误, as a teacher expects.
        { "TrueFalseLettered", rolesLayout(), { "1", "判断", "问", "A. 正确", "B. 错误", "", "", "B" } },
        { "TrueFalseWords", rolesLayout(), { "1", "判断", "问", "对", "错", "", "", "A" } },
        { "TrueFalseCell", optionsCellLayout(), { "1", "判断", "问", "A.是 B.否", "A" } },
        { "TrueFalsePositions", positionsLayout(), { "1", "判断", "问", "√", "×", "", "", "B" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int seed = 0; seed < 20; ++seed) {
            RandomEngine engine(seed);
            EXPECT_EQ(shuffledOptions({ 2, c.cells }, c.layout, engine).cells, c.cells);
        }
    }
}

TEST(ShuffledOptions, OptionsInTheQuestionCellStayThere)
{
    BankLayout layout = rolesLayout();
    layout.model.options = {};
    layout.model.optionsCell = layout.model.question;
    layout.optionsInQuestion = true;
    const std::vector<std::string> cells = { "1", "单选", "问？A、甲；B、乙", "", "", "", "", "B" };
    RandomEngine engine(7);
    EXPECT_EQ(shuffledOptions({ 2, cells }, layout, engine).cells, cells);
}

TEST(ShuffledOptions, TheSameSeedGivesTheSameShuffle)
{
    const DrawnQuestion question { 2, { "1", "多选", "问", "甲", "乙", "丙", "丁", "A,C" } };
    RandomEngine first(99);
    RandomEngine second(99);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(shuffledOptions(question, rolesLayout(), first).cells,
            shuffledOptions(question, rolesLayout(), second).cells);
}

TEST(AnswerLetters, ReadsLettersOnlyAndWritesThemInOrder)
{
    const struct {
        const char* answer;
        const char* written; // "" when the answer is not read as letters
    } cases[] = {
        { "B", "B" },
        { "CA", "AC" },
        { "c,a", "a,c" },
        { "D、B、A", "A、B、D" },
        { "A, C", "A, C" },
        { "A C", "A C" },
        { "Ａ", "" },
        { "K", "" },
        { "对", "" },
        { "ABA", "" },
        { "A.B", "" },
        { "", "" },
        { "  ", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto letters = readAnswerLetters(c.answer);
        EXPECT_EQ(letters ? writeAnswerLetters(*letters) : "", c.written);
    }
}

TEST(IsPinnedOption, KnowsTheAboveWordings)
{
    for (const char* text : { "以上都是", "以上都对", "以上都不是", "以上都不对", "以上均是", "以上均不是", "都对",
             "都不对", "All of the above", "none of the above.", "以上全是。", " 以上都对 " })
        EXPECT_TRUE(isPinnedOption(text)) << text;
    for (const char* text : { "", "以上", "甲", "以上都是错的说法吗", "above" })
        EXPECT_FALSE(isPinnedOption(text)) << text;
}
