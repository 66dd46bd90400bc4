// The JSON strings `cells` writes, read back by nlohmann::json: every text comes back as it was,
// and bytes that are no UTF-8 come back as U+FFFD instead of breaking the document.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "JsonText.h"

using tesvora::cli::appendJsonString;

namespace {

// Starts from a non-empty string so the test also shows that appendJsonString appends and leaves
// earlier text alone; the 7 stripped off is the length of "prefix ".
std::string written(std::string_view text)
{
    std::string out = "prefix ";
    appendJsonString(out, text);
    EXPECT_EQ(0u, out.rfind("prefix ", 0));
    return out.substr(7);
}

// Each text must match nlohmann's own dump byte for byte and also parse back to itself, so escapes
// and raw bytes both agree with that library.
TEST(JsonText, WellFormedTextComesBackAsItWasAndAsNlohmannWritesIt)
{
    // The NUL text is built with an explicit length of 26 because a C string would end at its \0.
    const std::string texts[] = { "", "plain", "say \"yes\" C:\\题库\\", "line\nnext\r\ttab\b\f",
        std::string("nul \0 bell \x07 unit \x1f del \x7f", 26), "两字节 é, 三字节 题, 四字节 𠮷😀",
        "\xEF\xBF\xBD already a replacement", std::string(70000, 'x') + "题" };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const std::string json = written(text);
        EXPECT_EQ(nlohmann::json(text).dump(), json);
        EXPECT_EQ(text, nlohmann::json::parse(json).get<std::string>());
    }
}

// Each byte of a bad sequence turns into its own U+FFFD, so "\xE9\xA2z" reads back as two
// replacements and a z, not one.
TEST(JsonText, BytesThatAreNoUtf8BecomeReplacementCharacters)
{
    const struct {
        const char* name;
        std::string text;
        std::string read;
    } cases[] = {
        { "stray continuation byte", "a\x80z", "a\uFFFDz" },
        { "lead byte at the end", "ab\xE9", "ab\uFFFD" },
        { "cut three-byte character", "\xE9\xA2z", "\uFFFD\uFFFDz" },
        { "overlong slash", "\xC0\xAF", "\uFFFD\uFFFD" },
        { "overlong three-byte", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD" },
        { "surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD" },
        { "past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "GBK bytes", "\xCC\xE2", "\uFFFD\uFFFD" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing without exceptions makes broken JSON show up as a discarded value that the next
        // line reports.
        const auto parsed = nlohmann::json::parse(written(c.text), nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << written(c.text);
        EXPECT_EQ(c.read, parsed.get<std::string>());
    }
}

} // namespace
