// Decoding and splitting of comma- and tab-separated text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "../../TestPlatform.h"
#include "../Fixtures.h"
#include "CellAddress.h"
#include "OpenBank.h"
#include "Readers.h"
#include "common/TextDecoding.h"
#include "csv/CsvEncoding.h"

namespace tesvora::bank {
namespace {

using namespace std::string_literals;

struct CsvCase {
    const char* name;
    std::string bytes;
    std::vector<std::pair<const char*, const char*>> cells; // address, text
    // Ordered first row, last row, first column, last column, all 1-based; for ",,x\n\n,y" the
    // content sits in C1 and B3, giving { 1, 3, 2, 3 }.
    UsedRange range;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CsvCase& csv, std::ostream* out)
{
    *out << csv.name;
}

class CsvReaderTest : public testing::TestWithParam<CsvCase> { };

TEST_P(CsvReaderTest, ReadsCells)
{
    // A csv always makes a workbook of one sheet named Sheet1, whatever its text.
    auto workbook = openCsv(GetParam().bytes);
    ASSERT_TRUE(workbook) << workbook.error().detail;
    EXPECT_EQ((*workbook)->sheetNames(), std::vector<std::string> { "Sheet1" });
    auto sheet = (*workbook)->loadSheet(0);
    ASSERT_TRUE(sheet);
    for (const auto& [address, text] : GetParam().cells) {
        SCOPED_TRACE(address);
        // The address strings in the table are all valid, so the parsed value is dereferenced
        // unchecked.
        const auto at = ParseCellAddress(address);
        EXPECT_EQ(textAt(**sheet, at->row, at->col), text);
    }
    EXPECT_EQ((*sheet)->usedRange(), GetParam().range);
}

// "中文" in GBK and in UTF-16; a text of its own so the bytes are exact.
const std::string kGbk = "\xD6\xD0\xCE\xC4";
// The same two characters, low byte first for LE and high byte first for BE; the cases below add
// the matching BOM and a separator written as two bytes in the same order.
const std::string kUtf16Le = "\x2D\x4E\x87\x65"s;
const std::string kUtf16Be = "\x4E\x2D\x65\x87"s;

// A few cases pin choices: "crlfLineEnds" shows a final line end adds no row, so A3 reads empty
// outside the range; "crLineEnds" shows a lone CR ends a row and two in a row leave an empty row
// 3; "tabSeparated" and "tabsInsideQuotesDoNotCount" show the separator is chosen from the text,
// with quoted tabs ignored; "noCells" gives an empty range while A1 still reads empty.
INSTANTIATE_TEST_SUITE_P(Texts, CsvReaderTest,
    testing::Values(CsvCase { "utf8", "题目,答案\n1,A\n",
                        { { "A1", "题目" }, { "B1", "答案" }, { "A2", "1" }, { "B2", "A" } }, { 1, 2, 1, 2 } },
        CsvCase { "utf8Bom", "\xEF\xBB\xBF题目,答案\n", { { "A1", "题目" }, { "B1", "答案" } }, { 1, 1, 1, 2 } },
        CsvCase {
            "utf16LeBom", "\xFF\xFE"s + kUtf16Le + ",\0A\0"s, { { "A1", "中文" }, { "B1", "A" } }, { 1, 1, 1, 2 } },
        CsvCase {
            "utf16BeBom", "\xFE\xFF"s + kUtf16Be + "\0\t\0B"s, { { "A1", "中文" }, { "B1", "B" } }, { 1, 1, 1, 2 } },
        CsvCase { "gbk", kGbk + "," + kGbk + "\r\n", { { "A1", "中文" }, { "B1", "中文" } }, { 1, 1, 1, 2 } },
        CsvCase { "gb18030FourByte", "\x81\x30\x81\x30,x", { { "A1", "\xC2\x80" }, { "B1", "x" } }, { 1, 1, 1, 2 } },
        CsvCase { "quotedLineBreaks", "\"第一行\r\n第二行\",\"a\nb\"\n\"c\"\"d\",\"\"\n",
            { { "A1", "第一行\r\n第二行" }, { "B1", "a\nb" }, { "A2", "c\"d" }, { "B2", "" } }, { 1, 2, 1, 2 } },
        CsvCase { "separatorInsideQuotes", "\"a,b\",c\n", { { "A1", "a,b" }, { "B1", "c" } }, { 1, 1, 1, 2 } },
        CsvCase { "tabSeparated", "a\tb,c\td\n", { { "A1", "a" }, { "B1", "b,c" }, { "C1", "d" } }, { 1, 1, 1, 3 } },
        CsvCase {
            "tabsInsideQuotesDoNotCount", "\"\t\t\t\",b,c\n", { { "A1", "\t\t\t" }, { "B1", "b" } }, { 1, 1, 1, 3 } },
        CsvCase {
            "crLineEnds", "a\rb\r\rc", { { "A1", "a" }, { "A2", "b" }, { "A3", "" }, { "A4", "c" } }, { 1, 4, 1, 1 } },
        CsvCase { "crlfLineEnds", "a,b\r\nc,d\r\n", { { "B1", "b" }, { "A2", "c" }, { "A3", "" } }, { 1, 2, 1, 2 } },
        CsvCase { "numbersStayAsWritten", "007,1.50,1E+020\n",
            { { "A1", "007" }, { "B1", "1.50" }, { "C1", "1E+020" } }, { 1, 1, 1, 3 } },
        CsvCase { "emptyFieldsKeepColumns", ",,x\n\n,y", { { "C1", "x" }, { "B3", "y" } }, { 1, 3, 2, 3 } },
        CsvCase { "textAfterClosingQuoteIsKept", "\"ab\"cd,e", { { "A1", "abcd" }, { "B1", "e" } }, { 1, 1, 1, 2 } },
        CsvCase { "unclosedQuoteRunsToTheEnd", "\"ab\ncd", { { "A1", "ab\ncd" } }, { 1, 1, 1, 1 } },
        CsvCase { "noCells", "\n\n", { { "A1", "" } }, {} }),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(CsvReader, BinaryContentIsUnsupported)
{
    // NUL bytes mark the first two as binary; the third has no NUL, so control bytes alone are
    // enough to refuse it.
    for (const std::string& bytes :
        { "abc\0def"s, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "\x01\x02\x03\x04,\x05\x06\x07\x08"s }) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        auto workbook = openCsv(bytes);
        ASSERT_FALSE(workbook);
        EXPECT_EQ(int(workbook.error().code), int(ReadErrorCode::Unsupported));
    }
}

TEST(CsvReader, CellAtTheByteCapReadsAndOnePastIsTooLarge)
{
    // The whole text is one unquoted cell, so its length is exactly the cell's byte count and the
    // cap is inclusive.
    auto atCap = openCsv(std::string(kMaxCellBytes, 'x'));
    ASSERT_TRUE(atCap) << atCap.error().detail;
    EXPECT_EQ(textAt(**(*atCap)->loadSheet(0), 1, 1).size(), kMaxCellBytes);
    auto pastCap = openCsv(std::string(kMaxCellBytes + 1, 'x'));
    ASSERT_FALSE(pastCap);
    EXPECT_EQ(int(pastCap.error().code), int(ReadErrorCode::TooLarge));
}

TEST(CsvReader, RowsAndColumnsAtTheCapReadAndOnePastIsTooLarge)
{
    // kMaxRows - 1 line ends put "end" in row kMaxRows; one more leading line end pushes it to
    // kMaxRows + 1, which must be refused.
    const std::string lastRow = std::string(size_t(kMaxRows - 1), '\n') + "end";
    auto rows = openCsv(lastRow);
    ASSERT_TRUE(rows) << rows.error().detail;
    EXPECT_EQ(textAt(**(*rows)->loadSheet(0), kMaxRows, 1), "end");
    EXPECT_EQ(int(openCsv("\n" + lastRow).error().code), int(ReadErrorCode::TooLarge));

    // The same count with commas: kMaxCols - 1 separators put "end" in column kMaxCols, and a
    // leading comma moves it past the cap.
    const std::string lastCol = std::string(size_t(kMaxCols - 1), ',') + "end";
    auto cols = openCsv(lastCol);
    ASSERT_TRUE(cols) << cols.error().detail;
    EXPECT_EQ(textAt(**(*cols)->loadSheet(0), 1, kMaxCols), "end");
    EXPECT_EQ(int(openCsv("," + lastCol).error().code), int(ReadErrorCode::TooLarge));
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    // The name legacyCharset is expected to return, compared as a C string.
    const char* charset;
};

void PrintTo(const EncodingCase& encoding, std::ostream* out)
{
    *out << encoding.name;
}

class CsvEncodingTest : public testing::TestWithParam<EncodingCase> { };

TEST_P(CsvEncodingTest, LegacyTextIsToldGbkOrWestern)
{
    // legacyCharset gets only the raw bytes with no BOM and, in every case here, picks between
    // GB18030 and windows-1252.
    EXPECT_STREQ(legacyCharset(GetParam().bytes), GetParam().charset);
}

// Real files first, then texts a teacher or a Western program may have saved without a BOM.
INSTANTIATE_TEST_SUITE_P(Texts, CsvEncodingTest,
    testing::Values(EncodingCase { "gbkSampleBank", fixture("sample-gbk.csv"), "GB18030" },
        EncodingCase { "cp1252RealFile", fixture("real/ExcelDataReader/csv/cp1252.csv"), "windows-1252" },
        EncodingCase { "shortGbkHeading", "\xCC\xE2\xC4\xBF,\xB4\xF0\xB0\xB8\n"s, "GB18030" }, // 题目,答案
        EncodingCase { "gbkFullWidthPunctuation",
            "1\xA3\xAC"
            "2\xA1\xA3\n"s,
            "GB18030" }, // 1，2。
        EncodingCase {
            "gbkCutInItsLastCharacter", "\xCC\xE2\xC4\xBF,\xB4\xF0\xB0\xB8\xD6\xD0\xCE\xC4\xB4"s, "GB18030" },
        EncodingCase { "gbkRareCharacterAmongCommonOnes", "\xD6\xEC\x9F\x46\xBB\xF9\n"s, "GB18030" }, // 朱镕基
        EncodingCase { "gb18030FourByte", "\x81\x30\x81\x30,x"s, "GB18030" },
        EncodingCase { "germanUmlauts",
            "Name,Stra\xDF"
            "e\nM\xFCller,Hauptstra\xDF"
            "e 1\n"s,
            "windows-1252" },
        EncodingCase { "frenchAccents", "caf\xE9,na\xEFve,\xE9t\xE9\n"s, "windows-1252" },
        EncodingCase { "danishLettersAtTheEnd", "a,b\n\xE6\xF8\xE5\n"s, "windows-1252" },
        EncodingCase { "smartQuotes", "\x93quoted\x94,\x96 dash\n"s, "windows-1252" }),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

TEST(CsvReader, AConverterICannotOpenIsADecodingFailureWithItsReason)
{
    // What every GBK csv met when an installation lacked ICU's data; it was reported as too large.
    const Decoded text = toUtf8("\xCC\xE2\xC4\xBF"s, "x-tesvora-no-such-charset");
    // The failure is a Decoded error, carrying the charset name and the ICU status name joined by
    // a colon.
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error(), "x-tesvora-no-such-charset: U_FILE_ACCESS_ERROR");
}

TEST(CsvReader, WesternTextReadsAsWindows1252AndGbkAsGbk)
{
    auto western = openCsv(fixture("real/ExcelDataReader/csv/cp1252.csv"));
    ASSERT_TRUE(western) << western.error().detail;
    // Row 3, column 3 of the cp1252 fixture holds the Danish letters, which only come out right
    // when decoded as windows-1252.
    EXPECT_EQ(textAt(**(*western)->loadSheet(0), 3, 3), "æøå");
    auto chinese = openCsv("\xCC\xE2\xC4\xBF,\xB4\xF0\xB0\xB8\n"s);
    ASSERT_TRUE(chinese) << chinese.error().detail;
    EXPECT_EQ(textAt(**(*chinese)->loadSheet(0), 1, 2), "答案");
}

// A small cap stands in for the real one, which is tens of megabytes.
TEST(CsvReader, FileAtTheSizeCapReadsAndOnePastIsRefusedUnread)
{
    const auto path
        = std::filesystem::temp_directory_path() / ("tesvora-cap-" + testing_platform::uniqueSuffix() + ".csv");
    const size_t cap = 100;
    // Sizes 99, 100 and 101 sit around a cap of 100, so the check is shown inclusive at the cap
    // and exclusive past it.
    for (const size_t size : { cap - 1, cap, cap + 1 }) {
        SCOPED_TRACE(size);
        // A last byte that differs from the rest means a read cut short would fail the text check;
        // the temporary stream is closed, and its bytes written, before openCsvFile runs.
        std::ofstream(path, std::ios::binary) << std::string(size - 1, 'x') << "y";
        // The cap is passed in, so openCsvFile checks the size it is given, not kMaxCsvBytes.
        auto workbook = openCsvFile(path, cap);
        if (size <= cap) {
            ASSERT_TRUE(workbook) << workbook.error().detail;
            EXPECT_EQ(textAt(**(*workbook)->loadSheet(0), 1, 1), std::string(size - 1, 'x') + "y");
        } else {
            ASSERT_FALSE(workbook);
            EXPECT_EQ(int(workbook.error().code), int(ReadErrorCode::TooLarge));
        }
    }
    std::filesystem::remove(path);
}

// A one-line csv past the real cap: a sparse file, so the test writes nothing, and OpenBank
// must refuse it from its size without reading it.
TEST(CsvReader, BankPastTheCsvCapIsTooLarge)
{
    const auto path
        = std::filesystem::temp_directory_path() / ("tesvora-big-" + testing_platform::uniqueSuffix() + ".csv");
    std::ofstream(path) << "x";
    // Writing one byte and then growing the file puts it one byte past kMaxCsvBytes without the
    // test writing that many bytes.
    std::filesystem::resize_file(path, kMaxCsvBytes + 1);
    auto workbook = OpenBank(path);
    // The file is removed before any assertion, so a failing ASSERT that returns early cannot
    // leave the large file behind.
    std::filesystem::remove(path);
    ASSERT_FALSE(workbook);
    EXPECT_EQ(int(workbook.error().code), int(ReadErrorCode::TooLarge));
}

TEST(CsvReader, OnlySheetZeroExists)
{
    auto workbook = openCsv("a");
    ASSERT_TRUE(workbook);
    // Indices past the one sheet and negative indices are both refused with NoSuchSheet, not with
    // a range error.
    EXPECT_EQ(int((*workbook)->loadSheet(1).error().code), int(ReadErrorCode::NoSuchSheet));
    EXPECT_EQ(int((*workbook)->loadSheet(-1).error().code), int(ReadErrorCode::NoSuchSheet));
}

} // namespace
} // namespace tesvora::bank
