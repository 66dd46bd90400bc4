#include <gtest/gtest.h>

#include "PaperText.h"
#include "VersionText.h"

#include <string>

using namespace tesvora::paper;

TEST(VersionText, MarksTheTitleLineOfEachVersion)
{
    const struct {
        const char* name;
        std::string paper;
        int version;
        std::string titled;
    } cases[] = {
        { "template", std::string(kPaperTemplate), 0,
            "某月某岗位考试题（A卷）\r\n姓名：___________ 时间：_____________ 得分：____________\r\n\r\n" },
        { "second version", "题\r\n1：问\r\n", 1, "题（B卷）\r\n1：问\r\n" },
        { "mark replaced", "题（A卷）\r\n", 3, "题（D卷）\r\n" },
        { "other brackets kept", "题（第一卷）\r\n", 1, "题（第一卷）（B卷）\r\n" },
        { "only a title", "题", 1, "题（B卷）" },
        { "LF line ends", "题\n1：问\n", 0, "题（A卷）\n1：问\n" },
        { "blank first line", "\r\n题\r\n", 0, "（A卷）\r\n题\r\n" },
        { "empty paper", "", 0, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withVersionTitle(c.paper, c.version), c.titled);
    }
}

TEST(VersionText, PutsTheLetterBeforeTheExtension)
{
    const struct {
        const char* path;
        int version;
        const char* named;
    } cases[] = {
        { "考试题.docx", 0, "考试题A.docx" },
        { "/home/t/试卷/考试题.doc", 1, "/home/t/试卷/考试题B.doc" },
        { "/home/t.v2/卷", 2, "/home/t.v2/卷C" },
        { "C:\\卷.子\\答案", 1, "C:\\卷.子\\答案B" },
        { "/tmp/.hidden", 0, "/tmp/.hiddenA" },
        { "a.tar.pdf", 3, "a.tarD.pdf" },
        { "", 0, "A" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(versionFileName(c.path, c.version), c.named);
    }
}

TEST(VersionText, TheHeadEndsAtTheFirstQuestionOrSection)
{
    const std::string head = "题\r\n姓名：___\r\n\r\n";
    EXPECT_EQ(paperHead(head + "1：问\r\n正确答案：A\r\n"), head);
    EXPECT_EQ(paperHead(head + "一、单选题\r\n1：问\r\n"), head);
    EXPECT_EQ(paperHead("题\n12：问\n"), "题\n");
    EXPECT_EQ(paperHead("1：问\r\n"), "");
    EXPECT_EQ(paperHead(head), head);
    EXPECT_EQ(paperHead(""), "");
}
