#include <gtest/gtest.h>

#include "draw/HeadingWords.h"

#include <string>

using namespace tesvora::bank;

namespace {

struct HeadingCase {
    const char* heading;
    ColumnRole role;
};

ColumnRole option(char letter)
{
    return { Role::Option, letter - 'A' };
}

} // namespace

// Headings as real banks write them, with the traps between roles.
TEST(RoleOfHeading, NamesWhatRealBanksWrite)
{
    const HeadingCase cases[] = {
        // The answer, in all its wordings; 正确答案 with a note in brackets or a colon.
        { "正确答案", { Role::Answer } },
        { "答案", { Role::Answer } },
        { "参考答案", { Role::Answer } },
        { "标准答案", { Role::Answer } },
        { "正确选项", { Role::Answer } },
        { "试题答案", { Role::Answer } },
        { "参考答案与评分标准", { Role::Answer } },
        { "正确答案(只能输入ABCD否则报错)", { Role::Answer } },
        { "正确答案：", { Role::Answer } },
        { "*正确答案", { Role::Answer } },
        { "answer", { Role::Answer } },
        { "questionAnswer", { Role::Answer } },
        { "Answer(1代表正确0代表错误)", { Role::Answer } },
        { "qTrue", { Role::Answer } },
        // An examinee's answers and an analysis are not the key.
        { "用户答案", {} },
        { "考生作答", {} },
        { "答案解析", { Role::Analysis } },
        { "解析", { Role::Analysis } },
        { "试题解析", { Role::Analysis } },
        { "explanation", { Role::Analysis } },
        // The question, but not its type or difficulty.
        { "题目", { Role::Question } },
        { "题干", { Role::Question } },
        { "*题干", { Role::Question } },
        { "问题", { Role::Question } },
        { "试题内容", { Role::Question } },
        { "题干内容", { Role::Question } },
        { "QuestionTitle", { Role::Question } },
        { "qstem", { Role::Question } },
        { "text", { Role::Question } },
        { "题目类型", { Role::Type } },
        { "题目难度", { Role::Difficulty } },
        // Options: the letter alone, with 选项/项/option around it, lower case, bracketed, numbered.
        { "A", option('A') },
        { "选项A", option('A') },
        { "*选项B", option('B') },
        { "C选项", option('C') },
        { "D项", option('D') },
        { "OptionA", option('A') },
        { "BOption", option('B') },
        { "qC", option('C') },
        { "选项d", option('D') },
        { "(E)", option('E') },
        { "F.", option('F') },
        { "选项1", option('A') },
        { "选项1（A）", option('A') },
        { "选项10（J）", option('J') },
        { "Ｂ", option('B') }, // full width
        { "选项", { Role::OptionsCell } },
        { "options", { Role::OptionsCell } },
        { "optionContent", { Role::OptionsCell } },
        // The other roles.
        { "题型", { Role::Type } },
        { " 类型", { Role::Type } },
        { "试题类型", { Role::Type } },
        { "questionType", { Role::Type } },
        { "AnswerType", { Role::Type } },
        { "题型(单选/多选)", { Role::Type } },
        { "序号", { Role::Number } },
        { "题号", { Role::Number } },
        { "QNumber", { Role::Number } },
        { "id", { Role::Number } },
        { "分值", { Role::Score } },
        { "score", { Role::Score } },
        { "难度", { Role::Difficulty } },
        { "*试题难度", { Role::Difficulty } },
        { "章节", { Role::Chapter } },
        { "知识点", { Role::Chapter } },
        { "category", { Role::Chapter } },
        { "*归属章", { Role::Chapter } },
        // Unknown words and notes stay unused.
        { "correctRate", {} },
        { "出处", {} },
        { "PS参考样例（不用考虑背景图）", {} },
        { "", {} },
        { "填写说明：题型、题干、正确答案为必填项，选项至少两个，多选题答案用逗号隔开，判断题答案写正确或错误", {} },
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.heading);
        const ColumnRole role = roleOfHeading(c.heading);
        EXPECT_EQ(int(role.role), int(c.role.role));
        EXPECT_EQ(role.option, c.role.option);
    }
}

TEST(RoleOfHeading, JudgesACellOfUpTo512Bytes)
{
    // An answer heading with a long bracketed note, to the byte of the longest cell read as a heading.
    const std::string note = "答案（" + std::string(512 - 12, 'x') + "）";
    ASSERT_EQ(note.size(), 512u);
    EXPECT_EQ(int(roleOfHeading(note).role), int(Role::Answer));
    EXPECT_EQ(int(roleOfHeading(note + " ").role), int(Role::Unused));
    // A huge cell (a hostile file's heading row) is a note whatever its short form would be.
    EXPECT_EQ(int(roleOfHeading("答案" + std::string(size_t(1) << 20, ' ')).role), int(Role::Unused));
}

TEST(NormalizedHeading, FoldsWidthCaseMarksAndNotes)
{
    const struct {
        const char* heading;
        const char* normalized;
    } cases[] = {
        { "  *正确答案（只能输入ABCD）：", "正确答案" },
        { "Ｑｕｅｓｔｉｏｎ　Ｔｙｐｅ", "questiontype" },
        { "Option_A", "optiona" },
        { "【A】", "a" },
        { "选项1【必填】", "选项1" },
        { "　", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(normalizedHeading(c.heading), c.normalized);
    }
}

TEST(LooksLikeQuestionType, TellsTypesFromTopics)
{
    for (const char* type : { "单选题", "多选", "判断题", "是非题", "填空", "简答题", "问答", "SC", "1", "单项选择题" })
        EXPECT_TRUE(looksLikeQuestionType(type)) << type;
    for (const char* topic : { "英雄漫画问题", "区域问题", "台词互动", "", "历史人物" })
        EXPECT_FALSE(looksLikeQuestionType(topic)) << topic;
}
