// The text a saved paper holds: GB18030 bytes, or an error that names its cause, never empty bytes.
#include <gtest/gtest.h>

#include "Gb18030.h"

namespace tesvora::paper {
namespace {

TEST(Encoding, Gb18030KeepsGbkBytesAndEveryOtherCharacter)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        { "empty", "", "" }, { "gbkCharacters", "某月\r\n", "\xC4\xB3\xD4\xC2\r\n" },
        { "fullWidthColon", "：A",
            "\xA3\xBA"
            "A" },
        { "rareCharacterOutsideGbk", "\xF0\xA0\x80\x80", "\x95\x32\x82\x36" }, // U+20000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Encoded encoded = encodeGb18030(c.utf8);
        ASSERT_TRUE(encoded) << encoded.error();
        EXPECT_EQ(*encoded, c.bytes);
    }
}

TEST(Encoding, AConverterICannotOpenIsAnErrorNamingTheCause)
{
    // The same road as GB18030 when ICU's data is missing from an installation.
    const Encoded encoded = encodeText("某月某岗位考试题", "x-tesvora-no-such-charset");
    ASSERT_FALSE(encoded);
    EXPECT_NE(encoded.error().find("x-tesvora-no-such-charset"), std::string::npos) << encoded.error();
    EXPECT_NE(encoded.error().find("U_FILE_ACCESS_ERROR"), std::string::npos) << encoded.error();
    EXPECT_NE(encoded.error().find("重新安装"), std::string::npos) << encoded.error();
}

} // namespace
} // namespace tesvora::paper
