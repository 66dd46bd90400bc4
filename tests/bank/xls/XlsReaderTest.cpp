// What only xls files have: BIFF5 with a code page, the 1904 date system, and the BIFF record
// stream itself, fed to the reader directly or in real files made by Excel and other writers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>

#include "../Fixtures.h"
#include "CellAddress.h"
#include "OpenBank.h"
#include "Readers.h"
#include "xls/XlsReader.h"

namespace tesvora::bank {
namespace {

const std::filesystem::path kFixtures = TESVORA_FIXTURES;

std::unique_ptr<Sheet> sheetOf(Workbook& workbook, int index)
{
    auto sheet = workbook.loadSheet(index);
    if (!sheet)
        ADD_FAILURE() << sheet.error().detail;
    return sheet ? std::move(*sheet) : nullptr;
}

std::unique_ptr<Sheet> firstSheet(const std::string& file)
{
    auto workbook = openXls(kFixtures / file);
    if (!workbook) {
        ADD_FAILURE() << file << ": " << workbook.error().detail;
        return nullptr;
    }
    return sheetOf(**workbook, 0);
}

void expectCells(const Sheet& sheet, const std::map<std::string, std::string>& cells)
{
    for (const auto& [address, text] : cells) {
        SCOPED_TRACE(address);
        const auto at = ParseCellAddress(address);
        EXPECT_EQ(textAt(sheet, at->row, at->col), text);
    }
}

// The second names code page 4242, which no converter knows: its text reads as GBK, so it is GBK.
TEST(XlsReader, Biff5TextIsDecodedFromItsCodePage)
{
    for (const char* file : { "biff5-gbk.xls", "xls/biff5-unknown-code-page.xls" }) {
        SCOPED_TRACE(file);
        auto workbook = openXls(kFixtures / file);
        ASSERT_TRUE(workbook) << workbook.error().detail;
        EXPECT_EQ((*workbook)->sheetNames(), std::vector<std::string> { "中文表" });
        auto sheet = sheetOf(**workbook, 0);
        ASSERT_TRUE(sheet);
        expectCells(*sheet,
            { { "A1", "题目" }, { "B1", "正确答案" }, { "A2", "中文文本：甲乙丙" }, { "A3", "12.5" },
                { "B3", "Excel 95" } });
        EXPECT_EQ(sheet->usedRange(), (UsedRange { 1, 3, 1, 2 }));
    }
}

TEST(XlsReader, Biff5InAnUnknownCodePageThatIsNoGbkIsRefusedNamingIt)
{
    auto workbook = openXls(kFixtures / "xls/biff5-unknown-code-page-not-gbk.xls");
    ASSERT_FALSE(workbook);
    EXPECT_EQ(int(ReadErrorCode::Unsupported), int(workbook.error().code));
    EXPECT_NE(workbook.error().detail.find("code page 4242"), std::string::npos) << workbook.error().detail;
}

class Date1904Test : public testing::TestWithParam<const char*> { };

// The same 1904-system workbook saved by LibreOffice as xls and as xlsx.
TEST_P(Date1904Test, DatesReadAsTheirDays)
{
    auto workbook = OpenBank(kFixtures / GetParam());
    ASSERT_TRUE(workbook) << workbook.error().detail;
    auto sheet = SelectSheet(**workbook, 1);
    ASSERT_TRUE(sheet) << sheet.error().detail;
    expectCells(**sheet,
        { { "A1", "日期" }, { "B1", "2024/3/15" }, { "B2", "1904/1/2 6:00:00" }, { "B3", "23:59:59" }, { "B4", "1" } });
}

INSTANTIATE_TEST_SUITE_P(Formats, Date1904Test, testing::Values("date1904.xls", "date1904.xlsx"),
    [](const testing::TestParamInfo<const char*>& info) {
        return std::string(std::filesystem::path(info.param).extension().string().substr(1));
    });

TEST(XlsReader, FormulaResultsBooleansErrorsAndRichTextAreRead)
{
    // Saved by gnumeric from sample.xlsx: string formula results in STRING records, text with
    // formatting runs (D1, E1, C3) in RSTRING records.
    auto sheet = firstSheet("sample-gnumeric.xls");
    ASSERT_TRUE(sheet);
    expectCells(*sheet,
        { { "AB2", "0.3" }, { "AA4", "0.333333333333333" }, { "E5", "10" }, { "F5", "答案甲" }, { "D3", "TRUE" },
            { "E3", "FALSE" }, { "C5", "#N/A" }, { "D5", "#DIV/0!" }, { "A2", "1" }, { "F4", "8:05:09" },
            { "C3", "这句话部分加粗了" }, { "D1", "选项A" } });
}

TEST(XlsReader, CellsInTheFarCornersSetTheUsedRange)
{
    auto sheet = firstSheet("far-corners.xls");
    ASSERT_TRUE(sheet);
    expectCells(*sheet, { { "A1", "起" }, { "IV1", "右" }, { "A65536", "底" }, { "IV65536", "" }, { "B2", "" } });
    EXPECT_EQ(sheet->usedRange(), (UsedRange { 1, 65536, 1, 256 }));
}

TEST(XlsReader, NotACompoundFileIsCorrupt)
{
    auto workbook = openXls(kFixtures / "sample.csv");
    ASSERT_FALSE(workbook);
    EXPECT_EQ(int(workbook.error().code), int(ReadErrorCode::Corrupt));
}

TEST(XlsReader, NothingStaysOpenAfterReading)
{
    const auto path = std::filesystem::path(testing::TempDir()) / "tesvora-copy.xls";
    std::filesystem::copy_file(kFixtures / "sample.xls", path, std::filesystem::copy_options::overwrite_existing);
    auto workbook = openXls(path);
    ASSERT_TRUE(workbook) << workbook.error().detail;
    // The file can go while the workbook lives: the stream was read on opening.
    std::filesystem::remove(path);
    auto sheet = sheetOf(**workbook, 0);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(textAt(*sheet, 1, 6), "正确答案");
}

// A real file and cells that independent readers found in it.
struct RealFile {
    const char* name;
    const char* file; // under tests/fixtures/real
    std::vector<std::string> sheetNames;
    int sheet; // 0-based
    std::map<std::string, std::string> cells;
};

void PrintTo(const RealFile& file, std::ostream* out)
{
    *out << file.file;
}

class RealXlsTest : public testing::TestWithParam<RealFile> { };

TEST_P(RealXlsTest, ReadsTheCellsOtherReadersFound)
{
    auto workbook = openXls(kFixtures / "real" / GetParam().file);
    ASSERT_TRUE(workbook) << workbook.error().detail;
    if (!GetParam().sheetNames.empty()) {
        EXPECT_EQ((*workbook)->sheetNames(), GetParam().sheetNames);
    }
    auto sheet = sheetOf(**workbook, GetParam().sheet);
    ASSERT_TRUE(sheet);
    expectCells(*sheet, GetParam().cells);
}

const RealFile kRealFiles[] = {
    { "nestedChartContinuesAndCellsOutsideDimension", "ExcelDataReader/Test_git_issue_467_sst_empty_continue.xls",
        { "Weekly Prices with taxes", "_Hidden2" }, 0,
        // C2 is spread over three CONTINUE records, one of which holds only the option byte; the
        // sheet holds a chart substream; column A lies outside the DIMENSION record.
        { { "C2",
              "Prix à la consommation des produits pétroliers droits et taxes compris\nConsumer prices of petroleum "
              "products inclusive of duties and taxes\nVerbraucherpreise für Mineralölerzeugnisse einschließlich "
              "Abgaben und Steuern" },
            { "J5", "Gasoil de chauffage\nHeating gas oil\nHeizöl\n(II)" } } },
    { "upperCaseGeneralFormatIsANumber", "ExcelDataReader/Test_git_issue_467_sst_empty_continue.xls", {}, 1,
        { { "B2", "1187.52823498812" }, { "C2", "650.858274904962" } } },
    { "zeroLengthSharedString", "calamine/empty-string.xls", { "Sheet1" }, 0, { { "A1", "" }, { "B1", "FALSE" } } },
    { "sharedStringCountLargerThanTheTable", "calamine/gh548_incorrect_sst_unique_count.xls", {}, 6,
        { { "P8", "East Suffolk and North Essex NHS Foundation\u00a0Trust\u00a0" } } },
    { "workbookBesideAStaleBiff5Book", "calamine/biff5-rich-text-string.xls", { "Sheet1" }, 0,
        { { "A1", "ELECTORAL DIVISION OF SOMERSET EAST ; FIELD-CÓRNËTCY No. 5, ZWAGERSHÓÊN." },
            { "B3", "Surname in full." } } },
    { "biff5MacRoman", "ExcelDataReader/as3xls_BIFF5.xls", { "Sheet1", "Sheet2", "Sheet3" }, 0,
        { { "A1", "1" }, { "B1", "Hi" }, { "C1", "10.22" }, { "D1", "14.7543176023568" } } },
    { "biff5WithoutCodePageInTheGlobals", "ExcelDataReader/Test_git_issue_231_NoCodePage.xls",
        { "file excel senza nome" }, 0, { { "A1", "id" }, { "B1", "titolo" }, { "F1", "autore" } } },
    { "chineseTextsOfFormatCells", "easyexcel/dataformat/dataformat.xls", {}, 0,
        { { "B5", "2020年1月1日" }, { "F4", "¥1.11" } } },
};

INSTANTIATE_TEST_SUITE_P(Files, RealXlsTest, testing::ValuesIn(kRealFiles),
    [](const testing::TestParamInfo<RealFile>& info) { return std::string(info.param.name); });

TEST(XlsReader, StreamNamedInCapitalsIsFound)
{
    auto workbook = openXls(kFixtures / "real/calamine/capitalized_wbook_stream.xls");
    ASSERT_TRUE(workbook) << workbook.error().detail;
    EXPECT_EQ((*workbook)->sheetNames(), std::vector<std::string> { "Sheet1" });
}

TEST(XlsReader, ChineseBuiltInFormatsAreDatesAndTimes)
{
    // Column A holds 2020/1/1 1:01:01 in the Chinese built-in formats (ids 27-36, 50-58) and
    // custom ones; none may read as the serial number 43831.04...
    auto sheet = firstSheet("real/easyexcel/dataformat/dataformat.xls");
    ASSERT_TRUE(sheet);
    for (int row = 4; row <= 19; ++row) {
        SCOPED_TRACE(row);
        EXPECT_THAT(textAt(*sheet, row, 1), testing::StartsWith("2020/1/1"));
    }
    for (int row = 20; row <= 27; ++row) {
        SCOPED_TRACE(row);
        EXPECT_THAT(textAt(*sheet, row, 1), testing::EndsWith("1:01:01"));
    }
}

// Hostile files made by tests/fixtures/xls/make_hostile_xls.py: each costs little and either
// reads or gives its error.
struct HostileFile {
    const char* name;
    const char* file;
    std::optional<ReadErrorCode> error; // nothing: the file reads, "ok" in A1 of every sheet
    size_t sheets;
};

void PrintTo(const HostileFile& file, std::ostream* out)
{
    *out << file.file;
}

class HostileXlsTest : public testing::TestWithParam<HostileFile> { };

TEST_P(HostileXlsTest, ReadsOrGivesItsError)
{
    auto workbook = openXls(kFixtures / "xls" / GetParam().file);
    if (GetParam().error) {
        ASSERT_FALSE(workbook);
        EXPECT_EQ(int(workbook.error().code), int(*GetParam().error)) << workbook.error().detail;
        return;
    }
    ASSERT_TRUE(workbook) << workbook.error().detail;
    ASSERT_EQ((*workbook)->sheetNames().size(), GetParam().sheets);
    for (int index = 0; index < int(GetParam().sheets); ++index) {
        auto sheet = sheetOf(**workbook, index);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(textAt(*sheet, 1, 1), "ok");
        EXPECT_EQ(sheet->usedRange(), (UsedRange { 1, 1, 1, 1 }));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileXlsTest,
    testing::Values(HostileFile { "dimensionsCutShort", "dimensions-cut-short.xls", std::nullopt, 1 },
        HostileFile { "twoDimensions", "two-dimensions.xls", std::nullopt, 1 },
        HostileFile { "sixteenHugeDimensions", "sixteen-huge-dimensions.xls", std::nullopt, 16 },
        HostileFile { "sharedStringCountOfFourBillion", "sst-count-huge.xls", std::nullopt, 1 },
        HostileFile { "moreSheetsThanTheCap", "too-many-sheets.xls", ReadErrorCode::TooLarge, 0 },
        HostileFile { "sheetsSharingRecords", "sheets-sharing-records.xls", ReadErrorCode::Corrupt, 0 }),
    [](const testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.name); });

TEST(XlsReader, FuzzFindingsAreRefused)
{
    const struct {
        const char* file;
        const char* what;
        ReadErrorCode code;
    } cases[] = {
        { "fuzz/xls/shared-string-longer-than-its-records.xls", "a shared string claiming 65535 wide characters",
            ReadErrorCode::Corrupt },
        { "fuzz/xls/format-text-longer-than-its-record.xls", "a FORMAT record claiming 65535 wide characters",
            ReadErrorCode::Corrupt },
        { "fuzz/xls/record-cut-at-the-end-of-the-stream.xls", "a NAME record cut at the end of the stream",
            ReadErrorCode::Corrupt },
        { "fuzz/xls/directory-entry-libgsf-forgets.xls", "a damaged directory whose workbook entry libgsf drops",
            ReadErrorCode::Unsupported },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto workbook = openXls(kFixtures / c.file);
        ASSERT_FALSE(workbook);
        EXPECT_EQ(int(workbook.error().code), int(c.code)) << workbook.error().detail;
    }
}

TEST(XlsReader, DamagedDirectoryReadsTheStreamLibgsfFinds)
{
    auto sheet = firstSheet("fuzz/xls/directory-freexl-read-its-own-way.xls");
    ASSERT_TRUE(sheet);
    expectCells(*sheet, { { "C2", "中国的首都是哪座城市？" }, { "F1", "正确答案" } });
}

// Record streams written here byte by byte, fed to the stream reader without a compound file.
std::string le16(uint16_t value)
{
    return { char(value & 0xFF), char(value >> 8) };
}

std::string le32(uint32_t value)
{
    return le16(uint16_t(value)) + le16(uint16_t(value >> 16));
}

std::string le64(double value)
{
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

std::string record(uint16_t type, const std::string& data)
{
    return le16(type) + le16(uint16_t(data.size())) + data;
}

std::string bof(uint16_t version, uint16_t substream)
{
    return record(0x0809, le16(version) + le16(substream) + std::string(version == 0x0600 ? 12 : 4, '\0'));
}

const std::string kEof = record(0x000A, "");

std::string cellHead(int row, int col, int xf = 0)
{
    return le16(uint16_t(row)) + le16(uint16_t(col)) + le16(uint16_t(xf));
}

// A workbook stream of one worksheet "S": globals records, then the sheet's records.
std::string workbook(const std::string& globals, const std::string& sheet, uint16_t version = 0x0600)
{
    const std::string head = bof(version, 0x0005) + globals;
    const std::string name = version == 0x0600 ? std::string("\x01\x00S", 3) : std::string("\x01S", 2);
    const size_t boundSize = 4 + 6 + name.size();
    const uint32_t offset = uint32_t(head.size() + boundSize + kEof.size());
    return head + record(0x0085, le32(offset) + std::string(2, '\0') + name) + kEof + bof(version, 0x0010) + sheet
        + kEof;
}

// A BIFF8 shared string table: counts, then each string's record-ready bytes; `splits` cut the
// table into an SST record and CONTINUE records at those byte offsets of the string bytes.
std::string sst(uint32_t declared, const std::string& strings, std::vector<size_t> splits = {})
{
    std::string out;
    size_t from = 0;
    splits.push_back(strings.size());
    for (size_t i = 0; i < splits.size(); ++i) {
        const std::string part = strings.substr(from, splits[i] - from);
        out += i == 0 ? record(0x00FC, le32(declared) + le32(declared) + part) : record(0x003C, part);
        from = splits[i];
    }
    return out;
}

std::string labelSst(int row, int col, uint32_t index)
{
    return record(0x00FD, cellHead(row, col) + le32(index));
}

struct StreamCase {
    const char* name;
    std::string stream;
    std::map<std::string, std::string> cells;
    std::optional<ReadErrorCode> error = std::nullopt;
};

void PrintTo(const StreamCase& c, std::ostream* out)
{
    *out << c.name;
}

class XlsStreamTest : public testing::TestWithParam<StreamCase> { };

TEST_P(XlsStreamTest, ReadsTheCellsOrGivesTheError)
{
    auto workbook = openXlsStream(Bytes(GetParam().stream));
    if (GetParam().error) {
        ASSERT_FALSE(workbook);
        EXPECT_EQ(int(workbook.error().code), int(*GetParam().error)) << workbook.error().detail;
        return;
    }
    ASSERT_TRUE(workbook) << workbook.error().detail;
    auto sheet = sheetOf(**workbook, 0);
    ASSERT_TRUE(sheet);
    expectCells(*sheet, GetParam().cells);
    std::map<std::string, std::string> visited;
    ASSERT_TRUE(
        sheet->forEachCell([&](int row, int col, const std::string& text) { visited[CellAddress(row, col)] = text; }));
    std::erase_if(visited, [&](const auto& cell) { return !GetParam().cells.contains(cell.first); });
    for (const auto& [address, text] : GetParam().cells)
        EXPECT_EQ(visited.contains(address), !text.empty()) << address;
}

// XF records: cell format 0 general, 1 built-in 31 (yyyy"年"m"月"d"日"), 2 custom 164 "hh:mm",
// 3 built-in 14.
const std::string kFormats = record(0x041E, le16(164) + le16(5) + std::string(1, '\0') + "hh:mm")
    + record(0x00E0, le16(0) + le16(0) + std::string(16, '\0'))
    + record(0x00E0, le16(0) + le16(31) + std::string(16, '\0'))
    + record(0x00E0, le16(0) + le16(164) + std::string(16, '\0'))
    + record(0x00E0, le16(0) + le16(14) + std::string(16, '\0'));

std::string formula(int row, int col, int xf, const std::string& result)
{
    return record(0x0006, cellHead(row, col, xf) + result + std::string(6, '\0') + le16(0));
}

std::string specialResult(uint8_t kind, uint8_t value)
{
    return std::string { char(kind), '\0', char(value), '\0', '\0', '\0', '\xFF', '\xFF' };
}

const StreamCase kStreams[] = {
    { "numbersRkAndMulRk",
        workbook("",
            record(0x0203, cellHead(0, 0) + le64(0.1)) + record(0x027E, cellHead(0, 1) + le32((123 << 2) | 2))
                + record(0x027E, cellHead(0, 2) + le32((12345 << 2) | 3)) // 123.45, an integer times 100
                + record(0x00BD,
                    le16(1) + le16(0) + le16(0) + le32((7 << 2) | 2) + le16(0) + le32(uint32_t(-5 << 2) | 2)
                        + le16(1))),
        { { "A1", "0.1" }, { "B1", "123" }, { "C1", "123.45" }, { "A2", "7" }, { "B2", "-5" } } },
    { "datesByBuiltInChineseAndCustomFormats",
        workbook(kFormats,
            record(0x0203, cellHead(0, 0, 1) + le64(35612)) + record(0x0203, cellHead(0, 1, 3) + le64(45366))
                + record(0x0203, cellHead(0, 2, 0) + le64(35612)) + formula(0, 3, 1, le64(35612))
                + record(0x0203, cellHead(0, 4, 1) + le64(-3))),
        { { "A1", "1997/7/1" }, { "B1", "2024/3/15" }, { "C1", "35612" }, { "D1", "1997/7/1" }, { "E1", "-3" } } },
    { "formatTextOneCharacterLongerThanItsRecord",
        // FORMAT 164 claims 6 characters and holds "hh:mm"; the text that is there decides.
        workbook(record(0x041E, le16(164) + le16(6) + std::string(1, '\0') + "hh:mm")
                + record(0x00E0, le16(0) + le16(164) + std::string(16, '\0')),
            record(0x0203, cellHead(0, 0, 0) + le64(0.5))),
        { { "A1", "12:00:00" } } },
    { "formulaResults",
        workbook("",
            formula(0, 0, 0, specialResult(1, 1)) + formula(0, 1, 0, specialResult(1, 0))
                + formula(0, 2, 0, specialResult(2, 0x07)) + formula(0, 3, 0, specialResult(3, 0))
                + formula(0, 4, 0, specialResult(0, 0)) + record(0x04BC, "shared formula")
                + record(0x0207, le16(3) + std::string(1, '\0') + "abc")),
        { { "A1", "TRUE" }, { "B1", "FALSE" }, { "C1", "#DIV/0!" }, { "D1", "" }, { "E1", "abc" } } },
    { "booleansErrorsAndLabels",
        workbook("",
            record(0x0205, cellHead(2, 0) + std::string("\x01\x00", 2))
                + record(0x0205, cellHead(2, 1) + std::string("\x2A\x01", 2))
                + record(0x0204, cellHead(2, 2) + le16(2) + "\x01" + std::string("\x2D\x4E\x87\x65", 4))
                + record(0x0204, cellHead(2, 3) + le16(0) + std::string(1, '\0'))),
        { { "A3", "TRUE" }, { "B3", "#N/A" }, { "C3", "中文" }, { "D3", "" } } },
    { "surrogatePairsAndLoneSurrogates",
        // 𠮷 as a surrogate pair, then a lone high surrogate before "a".
        workbook(sst(1, std::string("\x03\0\x01\x42\xD8\xB7\xDF\x3D\xD8", 9) + std::string("\x01\0\x01\x61\0", 5)),
            labelSst(0, 0, 0) + record(0x0204, cellHead(0, 1) + le16(2) + "\x01" + std::string("\x3D\xD8\x61\0", 4))),
        { { "A1", "𠮷\uFFFD" }, { "B1", "\uFFFDa" } } },
    { "sharedStringsOverContinueRecords",
        // "", then "abcdef" split twice: into a CONTINUE holding only the option byte, then a wide one.
        workbook(sst(2,
                     std::string("\0\0\0", 3) + std::string("\x06\0\0ab", 5) + std::string("\0", 1)
                         + std::string("\x01", 1) + std::string("c\0d\0e\0f\0", 8),
                     { 3 + 5, 3 + 5 + 1 }),
            labelSst(0, 0, 0) + labelSst(0, 1, 1)),
        { { "A1", "" }, { "B1", "abcdef" } } },
    { "richAndPhoneticRunsAreSkipped",
        workbook(sst(2, std::string("\x02\0\x0C\x01\0\x02\0\0\0xy\0\0\0\0pq", 17) + std::string("\x01\0\0z", 4)),
            labelSst(0, 0, 0) + labelSst(0, 1, 1)),
        { { "A1", "xy" }, { "B1", "z" } } },
    { "sharedStringCountIsAnUpperBound", workbook(sst(1000000, std::string("\x01\0\0a", 4)), labelSst(0, 0, 0)),
        { { "A1", "a" } } },
    { "sharedStringIndexPastTheTable", workbook(sst(5, std::string("\x01\0\0a", 4)), labelSst(0, 0, 1)), {},
        ReadErrorCode::Corrupt },
    { "chartInsideTheWorksheetIsSkipped",
        workbook("",
            record(0x0204, cellHead(0, 0) + le16(1) + std::string(1, '\0') + "x") + bof(0x0600, 0x0020)
                + record(0x0204, cellHead(0, 1) + le16(1) + std::string(1, '\0') + "y") + kEof
                + record(0x0204, cellHead(1, 0) + le16(1) + std::string(1, '\0') + "z")),
        { { "A1", "x" }, { "B1", "" }, { "A2", "z" } } },
    { "cellsOutsideTheDimension",
        workbook("",
            record(0x0200, le32(0) + le32(1) + le16(0) + le16(1) + le16(0))
                + record(0x0204, cellHead(5, 5) + le16(1) + std::string(1, '\0') + "f")),
        { { "F6", "f" } } },
    { "laterRecordForTheSameCellWins",
        workbook("", record(0x0203, cellHead(0, 0) + le64(1)) + record(0x0203, cellHead(0, 0) + le64(2))),
        { { "A1", "2" } } },
    { "biff5MacRomanCodePage",
        workbook(record(0x0042, le16(10000)), record(0x0204, cellHead(0, 0) + le16(2) + "\x8A\xA5"), 0x0500),
        { { "A1", "ä•" } } },
    { "biff5WithoutCodePageIsWindows1252", workbook("", record(0x0204, cellHead(0, 0) + le16(2) + "\xE4\x80"), 0x0500),
        { { "A1", "ä€" } } },
    { "biff5GbkCodePage",
        workbook(record(0x0042, le16(936)), record(0x0204, cellHead(0, 0) + le16(4) + "\xD6\xD0\xCE\xC4"), 0x0500),
        { { "A1", "中文" } } },
    // A code page no converter knows: GBK when the text reads as GBK, else refused rather than guessed.
    { "biff5UnknownCodePageReadsAsGbk",
        workbook(record(0x0042, le16(4242)), record(0x0204, cellHead(0, 0) + le16(4) + "\xD6\xD0\xCE\xC4"), 0x0500),
        { { "A1", "中文" } } },
    { "biff5UnknownCodePageOfAsciiText",
        workbook(record(0x0042, le16(4242)), record(0x0204, cellHead(0, 0) + le16(2) + "ab"), 0x0500),
        { { "A1", "ab" } } },
    { "biff5UnknownCodePageNotGbkIsRefused",
        workbook(record(0x0042, le16(4242)), record(0x0204, cellHead(0, 0) + le16(2) + "\xD6\xFF"), 0x0500), {},
        ReadErrorCode::Unsupported },
    { "filePassIsEncrypted", bof(0x0600, 0x0005) + record(0x002F, "xxxx") + kEof, {}, ReadErrorCode::Encrypted },
    { "noBof", record(0x000A, ""), {}, ReadErrorCode::Corrupt },
    { "emptyStream", "", {}, ReadErrorCode::Corrupt },
    { "recordCutAtTheEndOfASheet",
        workbook("", "").substr(0, workbook("", "").size() - kEof.size()) + std::string("\x06\x00\xFF\x7F\0\0", 6), {},
        ReadErrorCode::Corrupt },
    { "sheetWithoutItsEof", workbook("", "").substr(0, workbook("", "").size() - kEof.size()), {}, std::nullopt },
    { "threeBytesOfPaddingAtTheEnd", workbook("", "") + std::string(3, '\0'), {}, std::nullopt },
    { "sheetOffsetPastTheEnd",
        bof(0x0600, 0x0005) + record(0x0085, le32(0x00FFFFFF) + std::string("\0\0\x01\0S", 5)) + kEof, {},
        ReadErrorCode::Corrupt },
    { "cellRecordCutShort", workbook("", record(0x0203, cellHead(0, 0) + "\0\0")), {}, ReadErrorCode::Corrupt },
};

INSTANTIATE_TEST_SUITE_P(Streams, XlsStreamTest, testing::ValuesIn(kStreams),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tesvora::bank
