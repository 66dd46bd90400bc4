#include <gtest/gtest.h>

#include "PaperLines.h"

#include <string>
#include <vector>

TEST(PaperLines, EveryKindOfLineEndEndsALineAndOnlyNonEmptyTailsCount)
{
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string_view> lines;
    } cases[] = {
        { "empty", "", {} },
        { "no line end", "甲", { "甲" } },
        { "CR LF ended", "甲\r\n乙\r\n", { "甲", "乙" } },
        { "blank lines kept", "甲\r\n\r\n\r\n乙", { "甲", "", "", "乙" } },
        { "a trailing blank line", "甲\r\n\r\n", { "甲", "" } },
        { "LF and lone CR", "甲\n乙\r丙", { "甲", "乙", "丙" } },
        { "LF CR is two ends", "甲\n\r乙", { "甲", "", "乙" } },
        { "only a line end", "\r\n", { "" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tesvora::paper::splitLines(c.text), c.lines);
    }
}
