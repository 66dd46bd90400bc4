/*
 * Checks that answerKey finds each numbered question's answers in a paper, and that answerKeyText
 * and answerKeyBlocks lay them out as a title, a grid of "N.answer" entries, then long answers and
 * analyses as lines below. Table cases go through keyText, which gives the formatted key or
 * nothing when answerKey finds no key. The last test checks the same key as blocks rather than
 * text.
 */
#include <gtest/gtest.h>

#include "AnswerKey.h"

#include <optional>
#include <string>

using tesvora::paper::answerKey;
using tesvora::paper::answerKeyBlocks;
using tesvora::paper::answerKeyText;
using tesvora::paper::BlockKind;

namespace {

// One paper and the key text expected from it; name labels the case in the trace.
struct KeyCase {
    const char* name;
    std::string paper;
    std::optional<std::string> key; // the key as text; nothing when there is none
};

// Papers that open with this heading get kTitle as the first line of their key.
const std::string kHeading = "某月某岗位考试题\r\n姓名：___________ 时间：_____________ 得分：____________\r\n\r\n";
const std::string kTitle = "某月某岗位考试题 参考答案\r\n";

// Joins both steps so a case compares one optional string: the formatted key, or nullopt when
// answerKey returns none.
std::optional<std::string> keyText(const std::string& paper)
{
    const auto key = answerKey(paper);
    return key ? std::optional(answerKeyText(*key)) : std::nullopt;
}

// "N：question\r\n正确答案：answer\r\n" for answers A, B, C… numbered from 1.
std::string letteredQuestions(int count)
{
    std::string paper = kHeading;
    for (int i = 1; i <= count; ++i)
        paper += std::to_string(i) + "：题\r\n正确答案：" + std::string(1, char('A' + (i - 1) % 4)) + "\r\n";
    return paper;
}

} // namespace

TEST(AnswerKey, ListsEachQuestionsAnswerUnderItsNumberInColumns)
{
    // Entries are padded to the widest entry plus two display columns, a CJK character counting
    // two, with no padding after the last in a row. In the first case "3.对" is four wide, so every
    // entry takes six. In the second, "2.（无）" is eight wide, so entries take ten and only five fit
    // to a row.
    const KeyCase cases[] = {
        { "one letter, several letters, 对 and 错",
            kHeading + "1：【单选】甲\r\nA、是\r\nB、否\r\n正确答案：A\r\n2：【多选】乙\r\nA、一\r\n正确答案：BD\r\n"
                + "3：【判断】丙\r\n正确答案：对\r\n4：【判断】丁\r\n正确答案：错\r\n",
            kTitle + "1.A   2.BD  3.对  4.错\r\n" },
        { "a missing answer is marked, five to a row as （无） is eight wide",
            kHeading + "1：甲\r\n正确答案：C\r\n2：乙\r\nA、一\r\n3：丙\r\n正确答案：B\r\n",
            kTitle + "1.C       2.（无）  3.B\r\n" },
        { "an empty answer counts as missing", kHeading + "1：甲\r\n正确答案：\r\n2：乙\r\n正确答案：D\r\n",
            kTitle + "1.（无）  2.D\r\n" },
        { "ten to a row, numbers of two digits padded", letteredQuestions(12),
            kTitle + "1.A   2.B   3.C   4.D   5.A   6.B   7.C   8.D   9.A   10.B\r\n11.C  12.D\r\n" },
        { "an answer in mid-line, blanks trimmed", kHeading + "7：甲\r\n选项一正确答案：　AC \t\r\n",
            kTitle + "7.AC\r\n" },
        { "two answers of one question joined", kHeading + "1：甲\r\n正确答案：A\r\n正确答案：B正确答案：C\r\n",
            kTitle + "1.A；B；C\r\n" },
        { "an answer above every question belongs to none", "正确答案：X\r\n1：甲\r\n正确答案：A",
            "参考答案\r\n1.A\r\n" },
        { "numbers as written, gaps and all", kHeading + "12：甲\r\n正确答案：A\r\n15：乙\r\n正确答案：B\r\n",
            kTitle + "12.A  15.B\r\n" },
        { "a number needs the full-width colon", kHeading + "1：甲\r\n2:乙\r\n 3：丙\r\n正确答案：B\r\n",
            kTitle + "1.B\r\n" },
        { "a question without answers only", kHeading + "1：甲\r\n2：乙\r\n", std::nullopt },
        { "the start template", kHeading, std::nullopt },
        { "answers but no question", "正确答案：A\r\n", std::nullopt },
        { "empty paper", "", std::nullopt },
    };
    // No key comes back when no numbered question has an answer, as the last four cases show. An
    // answer above the first question is dropped, and a paper with no heading gets a bare 参考答案
    // title.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyText(c.paper), c.key);
    }
}

TEST(AnswerKey, WideEntriesGoFiveToARowAndLongAnswersAndAnalysesBelow)
{
    // "2.（见下）" is ten wide, so entries take twelve and 6.C starts a second row. After a blank line
    // come the long answers, then the analyses, each in question order and led by its number.
    const std::string paper = kHeading + "1：【单选】甲\r\n正确答案：A\r\n解析：因为甲。\r\n"
        + "2：【简答】乙\r\n正确答案：答：先报警，再疏散人员。\r\n" + "3：【填空】丙\r\n正确答案：一一九\r\n"
        + "4：【判断】丁\r\n正确答案：对\r\n解析：丁是对的。\r\n" + "5：戊\r\n正确答案：B\r\n6：己\r\n正确答案：C\r\n";
    // "3.一一九" is eight wide: five to a row. The answer of 2 is too long for the grid.
    EXPECT_EQ(keyText(paper),
        kTitle + "1.A         2.（见下）  3.一一九    4.对        5.B\r\n6.C\r\n\r\n"
            + "2. 答：先报警，再疏散人员。\r\n1. 解析：因为甲。\r\n4. 解析：丁是对的。\r\n");
}

// An answer or analysis cell holding line breaks is on the paper as several lines; the key keeps
// every line that answer removal takes off with it, and no line of the next question. The lines
// after the first are indented: "2.再疏散。" at the start of a line would pass for question 2's answer.
TEST(AnswerKey, AnswersAndAnalysesOnSeveralLinesAreKeptWhole)
{
    // The blank line, the section heading and the total each end a run. Question 3, under the
    // heading, still gets 对 in the grid.
    const std::string paper = kHeading + "1：【问答】甲？\r\n正确答案：1.先报警；\r\n2.再疏散。\r\n"
        + "解析：两步\r\n缺一不可。\r\n\r\n2：【单选】乙\r\nA. 一\r\n正确答案：A\r\n"
        + "一、判断题（共1题，每题1分，共1分）\r\n3：丙\r\n正确答案：对\r\n（本次共3题，满分3分）\r\n";
    // The indent of a continuation line is two ideographic spaces, U+3000.
    EXPECT_EQ(keyText(paper),
        kTitle + "1.（见下）  2.A         3.对\r\n\r\n" + "1. 1.先报警；\r\n\u3000\u30002.再疏散。\r\n"
            + "1. 解析：两步\r\n\u3000\u3000缺一不可。\r\n");
    const auto key = answerKey(paper);
    ASSERT_TRUE(key);
    std::vector<std::string> below;
    // Only the paragraph blocks are collected, so the title and grid blocks are skipped, and the
    // lines must match the text form one for one.
    for (const auto& block : answerKeyBlocks(*key)) {
        if (block.kind == BlockKind::Paragraph)
            below.push_back(block.text);
    }
    EXPECT_EQ(below,
        (std::vector<std::string> {
            "1. 1.先报警；", "\u3000\u30002.再疏散。", "1. 解析：两步", "\u3000\u3000缺一不可。" }));
}

// A key with one analysis gives exactly three blocks: the title without its line end, a ten-column
// grid of the entries, and the analysis as a paragraph with space above it.
TEST(AnswerKey, BlocksForWordAndPdfAreTitleGridAndLinesBelow)
{
    const auto key = answerKey(kHeading + "1：甲\r\n正确答案：A\r\n解析：因为甲。\r\n2：乙\r\n正确答案：BC\r\n");
    ASSERT_TRUE(key);
    const auto blocks = answerKeyBlocks(*key);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].kind, BlockKind::Title);
    EXPECT_EQ(blocks[0].text, "某月某岗位考试题 参考答案");
    EXPECT_EQ(blocks[1].kind, BlockKind::Grid);
    EXPECT_EQ(blocks[1].cells, (std::vector<std::string> { "1.A", "2.BC" }));
    EXPECT_EQ(blocks[1].columns, 10);
    EXPECT_EQ(blocks[2].kind, BlockKind::Paragraph);
    EXPECT_EQ(blocks[2].text, "1. 解析：因为甲。");
    // Only a positive space is required, so the exact twips can change without breaking this
    // check.
    EXPECT_GT(blocks[2].spaceBeforeTwips, 0);
}
