#include <gtest/gtest.h>

#include "draw/BoxNumber.h"

#include <cstdint>
#include <ostream>
#include <string>

using tesvora::bank::boxNumber;
using tesvora::bank::textToInteger;

namespace {

struct Conversion {
    const char* name;
    std::string text;
    std::int32_t value;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Conversion& conversion, std::ostream* out)
{
    *out << conversion.name;
}

const Conversion kConversions[] = {
    // The table the boxes are documented with.
    { "Digits", "12", 12 },
    { "Minus", "-3", -3 },
    { "FullWidthDigit", "３", 3 },
    { "StopsAtPoint", "2.9", 2 },
    { "StopsAtChinese", "7题", 7 },
    { "NoDigits", "abc", 0 },
    { "Empty", "", 0 },
    // White space and signs.
    { "LeadingWhiteSpace", " \t\n\v\f\r42", 42 },
    { "IdeographicSpace", "\u3000\u30005", 5 },
    { "NoBreakSpaceIsNotWhite", "\u00a05", 0 },
    { "OnlySpaces", "   ", 0 },
    { "Plus", "+8", 8 },
    { "SignAlone", "-", 0 },
    { "TwoSigns", "--3", 0 },
    { "SpaceAfterSign", "- 3", 0 },
    { "TrailingSpaceStops", "4 5", 4 },
    // Full-width forms count as their ASCII twins, other characters stop the digits.
    { "FullWidthMinusAndDigits", "－１２", -12 },
    { "FullWidthPlus", "＋７", 7 },
    { "MixedWidths", "１2３", 123 },
    { "FullWidthZeroAndNine", "０９", 9 },
    { "FullWidthLetterStops", "ａ1", 0 },
    { "FullWidthPointStops", "３．５", 3 },
    { "ChineseBeforeDigits", "第7", 0 },
    // 32-bit wrap, sign applied last.
    { "LargestInt", "2147483647", 2147483647 },
    { "OnePastLargestWraps", "2147483648", -2147483647 - 1 },
    { "SmallestInt", "-2147483648", -2147483647 - 1 },
    { "AllOnes", "4294967295", -1 },
    { "PastTwoTo32", "4294967297", 1 },
    { "ElevenDigits", "99999999999", 1215752191 },
    { "NegativeWrap", "-4294967297", -1 },
};

class TextToInteger : public testing::TestWithParam<Conversion> { };

TEST_P(TextToInteger, GivesTheValue)
{
    EXPECT_EQ(textToInteger(GetParam().text), GetParam().value) << "text: " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, TextToInteger, testing::ValuesIn(kConversions),
    [](const testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

} // namespace

TEST(BoxNumber, OnlyAnEmptyBoxGivesItsDefault)
{
    EXPECT_EQ(boxNumber("", 1), 1);
    EXPECT_EQ(boxNumber("", 0), 0);
    EXPECT_EQ(boxNumber(" ", 1), 0);
    EXPECT_EQ(boxNumber("0", 1), 0);
    EXPECT_EQ(boxNumber("３", 0), 3);
}
