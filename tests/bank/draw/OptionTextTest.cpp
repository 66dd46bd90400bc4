#include <gtest/gtest.h>

#include "draw/OptionText.h"

#include <string>
#include <vector>

using namespace tesvora::bank;

TEST(HasOwnLetter, AcceptsTheLetterWithASeparatorOnly)
{
    for (const char* text :
        { "A. 甲", "A、甲", "A．甲", "A:甲", "A：甲", "A）甲", "(A) 甲", "（A）甲", "A 甲", "Ａ、甲" })
        EXPECT_TRUE(hasOwnLetter(text, 'A')) << text;
    for (const char* text : { "甲", "A", "Apple", "B. 甲", "a. 甲", "(A 甲", "1840年" })
        EXPECT_FALSE(hasOwnLetter(text, 'A')) << text;
}

TEST(TrimmedCell, DropsEveryKindOfBlankAround)
{
    EXPECT_EQ(trimmedCell(" \t\r\n\u3000\u00a0题 目\u3000\r\n"), "题 目");
    EXPECT_EQ(trimmedCell("\r\n\r\n"), "");
}

TEST(SplitOptionsCell, BreaksBeforeEachLetterMarkerInOrder)
{
    const struct {
        const char* name;
        const char* cell;
        std::vector<std::string> options;
    } cases[] = {
        { "dots on one line", "A.甲 B.乙 C.丙 D.丁", { "A.甲", "B.乙", "C.丙", "D.丁" } },
        { "line breaks", "A、甲\nB、乙\r\nC、丙", { "A、甲", "B、乙", "C、丙" } },
        { "colons", "A:x B:y", { "A:x", "B:y" } },
        { "brackets", "(A)一 (B)二", { "(A)一", "(B)二" } },
        { "full width", "Ａ．一；Ｂ．二", { "Ａ．一；", "Ｂ．二" } },
        // Letters inside words are not markers, nor are letters out of order.
        { "letters in words", "A.ABC B.钙", { "A.ABC", "B.钙" } },
        { "no marker A", "牛顿,爱因斯坦,伽利略", { "牛顿,爱因斯坦,伽利略" } },
        { "text before A kept", "'A:代表 B:赢得'", { "'A:代表", "B:赢得'" } },
        { "blank", " \n", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitOptionsCell(c.cell), c.options);
    }
}
