// The csv sheet read row by row from the file's bytes against the same text decoded and parsed whole.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "../Fixtures.h"
#include "Limits.h"
#include "Readers.h"
#include "common/TextDecoding.h"
#include "csv/CsvGrid.h"
#include "csv/CsvLengths.h"

namespace tesvora::bank {
namespace {

using namespace std::string_literals;

struct AwkwardCsv {
    const char* name;
    std::string bytes;
};

void PrintTo(const AwkwardCsv& csv, std::ostream* out)
{
    *out << csv.name;
}

using Cells = std::vector<std::tuple<int, int, std::string>>;

Cells everyCell(const Sheet& sheet)
{
    Cells cells;
    const auto visited
        = sheet.forEachCell([&](int row, int col, const std::string& text) { cells.emplace_back(row, col, text); });
    EXPECT_TRUE(visited);
    return cells;
}

// Rows of many Chinese characters, quoted fields with separators and line breaks inside, and empty
// rows, in GBK: over a megabyte, so the rows are decoded in more than one run when all are visited.
std::string largeGbkBank()
{
    const std::string question = "\xCC\xE2\xC4\xBF"; // 题目
    std::string text = "\xCC\xE2\xC4\xBF,\xB4\xF0\xB0\xB8\r\n"; // 题目,答案
    for (int row = 0; row < 20000; ++row) {
        std::string cell;
        for (int i = 0; i < row % 40; ++i)
            cell += question;
        text += row % 7 == 0 ? "\"" + cell + ",\n\"\"" + std::to_string(row) + "\"\",x" : cell;
        text += row % 5 == 0 ? "\r\n" : row % 11 == 0 ? "\n\n" : ",A\n";
    }
    return text;
}

// Every two-byte GBK character, a row per lead byte, after enough common ones that the text is
// told GBK: each one sized by the table must be sized as ICU decodes it among the others.
std::string everyGbkCharacter()
{
    std::string text;
    for (int i = 0; i < 16000; ++i)
        text += "\xB0\xA1"; // 啊
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        text += "\n";
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F)
                text += { char(lead), char(trail), ',' };
        }
    }
    return text;
}

// Every byte from 0x80 up, each a cell of a windows-1252 text.
std::string everyWesternByte()
{
    std::string text = "caf\xE9\n";
    for (int b = 0x80; b <= 0xFF; ++b)
        text += { char(b), ',' };
    return text;
}

class CsvSheetTest : public testing::TestWithParam<AwkwardCsv> { };

// Cell by cell, the used range, the rows with content and every visited cell, or the same error.
TEST_P(CsvSheetTest, ReadsAsTheWholeTextParsed)
{
    const auto whole = readCsvWhole(GetParam().bytes);
    const auto workbook = openCsv(GetParam().bytes);
    ASSERT_EQ(bool(workbook), bool(whole));
    if (!whole) {
        EXPECT_EQ(workbook.error().detail, whole.error().detail);
        return;
    }
    const auto sheet = (*workbook)->loadSheet(0);
    ASSERT_TRUE(sheet);
    const UsedRange range = whole->usedRange();
    ASSERT_EQ((*sheet)->usedRange(), range);
    for (int row = 0; row <= range.lastRow + 1; ++row) {
        for (int col = 0; col <= range.lastCol + 1; ++col)
            ASSERT_EQ(textAt(**sheet, row, col), textAt(*whole, row, col)) << row << "," << col;
    }
    for (int lastCol = 0; lastCol <= range.lastCol + 1; ++lastCol) {
        for (const int fromRow : { 0, 2 })
            EXPECT_EQ(*(*sheet)->rowsWithContent(fromRow, range.lastRow + 1, lastCol),
                *whole->rowsWithContent(fromRow, range.lastRow + 1, lastCol));
    }
    EXPECT_EQ(everyCell(**sheet), everyCell(*whole));
}

const std::string kGbk = "\xD6\xD0\xCE\xC4"; // 中文
// Trail bytes that are ASCII letters, '@', '[', '\\', '|', '`', '{', '~' and digits of four-byte
// sequences: 丂 倈 乕 乗 乣 乻 乴
const std::string kAsciiTrails = "\x81\x40\x81\x46\x81\x5B\x81\x5C\x81\x7C\x81\x60\x81\x7B\x81\x7E\x81\x61";

INSTANTIATE_TEST_SUITE_P(Texts, CsvSheetTest,
    testing::Values(AwkwardCsv { "quotedLineBreaks", "\"a\nb\",\"c\r\nd\",\"e\rf\"\ng,h\n" },
        AwkwardCsv { "crOnly", "a,b\rc\r\rd" }, AwkwardCsv { "crlf", "a,b\r\nc,d\r\n\r\ne\r\n" },
        AwkwardCsv { "doubledQuotes", "\"a\"\"b\",\"\"\"\",\"\"\n\"\"\"\"\"\"x\n" },
        AwkwardCsv { "textAfterClosingQuote", "\"ab\"cd,\"e\"\"\"f\"g\",h\"i\"\n" },
        AwkwardCsv { "quoteInsidePlainText", "a\"b,c\"\nd\n" }, AwkwardCsv { "trailingSeparators", "a,b,\n,,\nc,\n," },
        AwkwardCsv { "emptyLines", "\n\n,a\n\n\r\n\rb\n\n" }, AwkwardCsv { "lastRowWithoutLineEnd", "a,b\nc,\"d\ne\"" },
        AwkwardCsv { "unclosedQuote", "a,\"b\nc,d\n" }, AwkwardCsv { "tabs", "a\tb\t\"c\td\"\n\te" },
        AwkwardCsv { "gbk", kGbk + "," + kGbk + "\r\n\"" + kGbk + "\n" + kGbk + "\"," + kGbk },
        AwkwardCsv { "gbkTrailBytesLookLikeAscii",
            kAsciiTrails + ",\"" + kAsciiTrails + "\"\n\"" + kAsciiTrails + "\"\"\"" + kAsciiTrails + "\n" },
        AwkwardCsv { "gbkInQuotesWithSeparators", "\"" + kGbk + "," + kGbk + "\"," + kGbk + "\t\n" },
        AwkwardCsv { "gbkLastCharacterCut", kGbk + "," + kGbk + "\n" + kGbk + "\xD6" },
        AwkwardCsv { "gbkBrokenBeforeAQuote", "\"" + kGbk + "\x81\",\"\x81\x30\x81\"\"\n\x81," + kGbk + "\n" },
        AwkwardCsv { "gb18030FourByte", "\x81\x30\x81\x30," + kGbk + "\n\"\x84\x31\x95\x33\"\n" },
        AwkwardCsv { "windows1252", "caf\xE9,na\xEFve\n\x93quoted\x94,\x80\n" },
        AwkwardCsv { "everyGbkCharacter", everyGbkCharacter() },
        AwkwardCsv { "everyWindows1252Byte", everyWesternByte() }, AwkwardCsv { "utf8", "题目,答案\n\"多\n行\",B\n" },
        AwkwardCsv { "utf8Bom", "\xEF\xBB\xBF题目,\"答\"\"案\"\n" },
        AwkwardCsv { "utf8BomThenBrokenUtf8", "\xEF\xBB\xBF题目,\xE9\xA2\n\xFF,x\n" },
        AwkwardCsv { "utf16Le", "\xFF\xFE\x2D\x4E,\0\"\0a\0\n\0b\0\"\0\n\0"s }, AwkwardCsv { "empty", "" },
        AwkwardCsv { "onlyLineEnds", "\r\n\n\r" }, AwkwardCsv { "largeGbkBank", largeGbkBank() },
        AwkwardCsv { "largeGbkBankWithAFourByteCharacter", largeGbkBank() + "\x81\x30\x81\x30\n" },
        AwkwardCsv { "tooManyColumns", std::string(size_t(kMaxCols), ',') + "x" },
        AwkwardCsv { "gbkCellOverTheCapOnlyOnceDecoded", "a\n" + std::string(size_t(kMaxCellBytes) / 4 * 3, '\xB0') }),
    [](const testing::TestParamInfo<AwkwardCsv>& info) { return std::string(info.param.name); });

// The texts above are read by the table, not decoded whole first, so they test it.
TEST(CsvSheet, TableSizesEveryCharacterAsIcuDecodesIt)
{
    for (const auto& [charset, text] :
        { std::pair { "GB18030", everyGbkCharacter() }, std::pair { "windows-1252", everyWesternByte() } }) {
        SCOPED_TRACE(charset);
        const DecodedLengths* lengths = DecodedLengths::of(charset);
        ASSERT_NE(lengths, nullptr);
        EXPECT_EQ(lengths->utf8Bytes(text), toUtf8(text, charset)->size());
    }
    EXPECT_EQ(DecodedLengths::of("GB18030")->utf8Bytes("\x81\x30\x81\x30"), std::nullopt);
    EXPECT_EQ(DecodedLengths::of("GB18030")->utf8Bytes("a\x81"), std::nullopt);
    EXPECT_EQ(DecodedLengths::of("UTF-16LE"), nullptr);
}

// A GBK character takes two bytes in the file and three in UTF-8: the caps count the UTF-8.
std::string gbkCellOf(size_t utf8Bytes)
{
    std::string cell;
    for (size_t i = 0; i < utf8Bytes / 3; ++i)
        cell += "\xB0\xA1"; // 啊
    return cell + std::string(utf8Bytes % 3, 'x');
}

TEST(CsvSheet, GbkCellAtTheCapOnceDecodedReadsAndOnePastIsTooLarge)
{
    const auto atCap = openCsv("\xCC\xE2\n" + gbkCellOf(kMaxCellBytes));
    ASSERT_TRUE(atCap) << atCap.error().detail;
    EXPECT_EQ(textAt(**(*atCap)->loadSheet(0), 2, 1).size(), kMaxCellBytes);
    const auto pastCap = openCsv("\xCC\xE2\n" + gbkCellOf(kMaxCellBytes + 1));
    ASSERT_FALSE(pastCap);
    EXPECT_EQ(pastCap.error().detail, "csv: a cell over 1048576 bytes");
}

// 64 cells of 1 MiB each in UTF-8 make the whole budget, from 45 MB of GBK.
TEST(CsvSheet, GbkTextAtTheSheetBudgetOnceDecodedReadsAndOneBytePastIsTooLarge)
{
    std::string bank;
    for (size_t bytes = 0; bytes < kMaxSheetTextBytes; bytes += kMaxCellBytes)
        bank += gbkCellOf(kMaxCellBytes) + "\n";
    const auto atBudget = openCsv(bank);
    ASSERT_TRUE(atBudget) << atBudget.error().detail;
    EXPECT_EQ(textAt(**(*atBudget)->loadSheet(0), 64, 1), textAt(**(*atBudget)->loadSheet(0), 1, 1));
    const auto pastBudget = openCsv(bank + "x");
    ASSERT_FALSE(pastBudget);
    EXPECT_EQ(pastBudget.error().detail, "csv: more than 67108864 bytes of cell text");
}

} // namespace
} // namespace tesvora::bank
