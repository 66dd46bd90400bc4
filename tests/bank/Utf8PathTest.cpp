// Paths enter the core as UTF-8 text; on Windows a path made from std::string would be read in the
// ANSI code page, so every one goes through pathFromUtf8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "OpenBank.h"
#include "Utf8Path.h"

namespace tesvora::bank {
namespace {

namespace fs = std::filesystem;

struct Utf8Case {
    const char* name;
    std::string text;
    bool valid;
};

TEST(Utf8Path, IsUtf8AcceptsWellFormedTextOnly)
{
    const Utf8Case cases[] = {
        { "empty", "", true },
        { "ascii", "bank.xlsx", true },
        { "chinese", "题库/安全 知识.xlsx", true },
        { "fourByteCharacter", "\xF0\xA0\x80\x80", true }, // U+20000, a rare CJK character
        { "gbkBytesOf题库", "\xCC\xE2\xBF\xE2", false },
        { "overlongSlash", "\xC0\xAF", false },
        { "surrogate", "\xED\xA0\x80", false },
        { "pastU10FFFF", "\xF4\x90\x80\x80", false },
        { "cutInTheMiddle", "\xE9\xA2", false },
        { "loneTrailByte", "a\x80z", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isUtf8(c.text), c.valid);
    }
}

TEST(Utf8Path, ChineseNamesSurviveTheRoundTrip)
{
    for (const std::string text : { "题库/安全 知识.xlsx", "C:\\题库\\卷.doc", "\xF0\xA0\x80\x80.csv", "" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(utf8FromPath(pathFromUtf8(text)), text);
    }
    EXPECT_EQ(utf8FromPath(pathFromUtf8("题库/一.xlsx").filename()), "一.xlsx");
    EXPECT_EQ(utf8FromPath(pathFromUtf8("题库/卷.doc").stem()), "卷");
}

TEST(Utf8Path, MalformedTextBecomesSubstitutesInsteadOfThrowing)
{
    // GBK's 题库: CC, then E2 BF (the start of a three-byte form, cut short), then E2: one U+FFFD each.
    EXPECT_EQ(utf8FromPath(pathFromUtf8("\xCC\xE2\xBF\xE2.csv")), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.csv");
    EXPECT_EQ(utf8FromPath(pathFromUtf8("a\xE9\xA2")), "a\xEF\xBF\xBD");
}

TEST(Utf8Path, AFileUnderAChineseNameIsOpenedAndNamedInUtf8)
{
    const std::string folder = utf8FromPath(fs::temp_directory_path()) + "/tesvora-路径-"
        + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    fs::create_directories(pathFromUtf8(folder));
    const std::string bank = folder + "/题库 一.csv";
    std::ofstream(pathFromUtf8(bank), std::ios::binary) << "序号,题目,正确答案\r\n1,天空是什么颜色,A\r\n";
    auto workbook = OpenBank(pathFromUtf8(bank));
    ASSERT_TRUE(workbook) << workbook.error().detail;
    auto sheet = SelectSheet(**workbook, 1);
    ASSERT_TRUE(sheet);
    EXPECT_EQ((*sheet)->cell(2, 2).value_or("<damaged>"), "天空是什么颜色");

    // The reason names the file in UTF-8, as the user typed it.
    const auto missing = OpenBank(pathFromUtf8(folder + "/没有这个题库.xlsx"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(int(missing.error().code), int(ReadErrorCode::NotFound));
    EXPECT_EQ(missing.error().detail, folder + "/没有这个题库.xlsx");
    fs::remove_all(pathFromUtf8(folder));
}

} // namespace
} // namespace tesvora::bank
