/*
 * Checks the spreadsheet reader end to end on fixture files: opening, loading a sheet, cell text,
 * used range, the error code of each damaged or oversized input, files from real writers read
 * through OpenBank and SelectSheet, and damage that only shows when rows are read. Helpers turn a
 * file into its first sheet or into one line per cell, so two files or two reading paths can be
 * compared whole. UsedRange is written as { firstRow, lastRow, firstCol, lastCol }: cell M12 alone
 * gives { 12, 12, 13, 13 }.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "../Fixtures.h"
#include "CellAddress.h"
#include "OpenBank.h"
#include "Readers.h"

using namespace tesvora::bank;

namespace {

// Records a non-fatal failure with the reader's detail and returns null. Callers then
// ASSERT_TRUE(sheet) and stop before dereferencing.
std::unique_ptr<Sheet> firstSheet(const std::string& name)
{
    auto workbook = openXlsx(Bytes(fixture(name)));
    if (!workbook) {
        ADD_FAILURE() << name << ": " << workbook.error().detail;
        return nullptr;
    }
    auto sheet = (*workbook)->loadSheet(0);
    if (!sheet) {
        ADD_FAILURE() << name << ": " << sheet.error().detail;
        return nullptr;
    }
    return std::move(*sheet);
}

} // namespace

TEST(XlsxReader, StringsDecodeEscapesJoinRunsAndDropPhoneticGuides)
{
    auto sheet = firstSheet("xlsx/escapes-phonetic-inline.xlsx");
    ASSERT_TRUE(sheet);
    // The expected text keeps the CRLF and the literal _x0041_ of the fixture's first shared
    // string.
    EXPECT_EQ("题\r\n目_x0041_", textAt(*sheet, 1, 1));
    EXPECT_EQ("内联", textAt(*sheet, 2, 4));
    // A t="d" cell reads as year/month/day hour:minute:second, with month, day and hour unpadded
    // and minutes and seconds padded to two digits.
    EXPECT_EQ("2024/3/15 8:05:09", textAt(*sheet, 2, 5)); // t="d"
    EXPECT_EQ((UsedRange { 1, 2, 1, 5 }), sheet->usedRange());
}

TEST(XlsxReader, InlineStringHoldingAValueIsItsInlineText)
{
    auto sheet = firstSheet("xlsx/inline-string-with-value.xlsx");
    ASSERT_TRUE(sheet);
    // Column 29 is AC. When a cell has both an inline string and a value, the inline text is what
    // is read.
    EXPECT_EQ("内联", textAt(*sheet, 1, 29));
}

TEST(XlsxReader, DimensionElementIsIgnored)
{
    auto sheet = firstSheet("xlsx/dimension-lie.xlsx");
    ASSERT_TRUE(sheet);
    // The range and the count come from the cells actually present: rows 1 to 2 by columns 1 to 3
    // gives 6, whatever the dimension element claims.
    EXPECT_EQ((UsedRange { 1, 2, 1, 3 }), sheet->usedRange());
    size_t cells = 0;
    ASSERT_TRUE(sheet->forEachCell([&](int, int, const std::string&) { ++cells; }));
    EXPECT_EQ(6u, cells);
}

TEST(XlsxReader, PrefixedNamesReadLikePlainOnes)
{
    auto plain = firstSheet("xlsx/dimension-lie.xlsx");
    auto prefixed = firstSheet("xlsx/prefixed-names.xlsx");
    ASSERT_TRUE(plain && prefixed);
    EXPECT_EQ(plain->usedRange(), prefixed->usedRange());
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(textAt(*plain, row, col), textAt(*prefixed, row, col)) << row << "," << col;
    }
    // Checks one real value as well, so the equality loop cannot pass on two sheets that are both
    // empty.
    EXPECT_EQ("0.5", textAt(*prefixed, 2, 3));
}

TEST(XlsxReader, CellsPastTheGridAreIgnored)
{
    auto sheet = firstSheet("xlsx/past-the-grid.xlsx");
    ASSERT_TRUE(sheet);
    EXPECT_EQ((UsedRange { 1, 2, 1, 3 }), sheet->usedRange());
    // Row 1048577 is one past the last grid row (1048576, as used below). Such cells neither widen
    // the range nor read back.
    EXPECT_EQ("", textAt(*sheet, 1048577, 1));
}

TEST(XlsxReader, HugeCellIsCutAtTheCellCapOnACharacterBoundary)
{
    auto sheet = firstSheet("xlsx/huge-cell.xlsx");
    ASSERT_TRUE(sheet);
    const std::string text = textAt(*sheet, 2, 4);
    EXPECT_LE(text.size(), kMaxCellBytes);
    EXPECT_GT(text.size(), kMaxCellBytes - 3);
    // The fixture's cell is made only of three-byte characters. A size that is a multiple of 3 and
    // within 3 bytes of the cap shows the cut fell on a character boundary, at the last one that
    // fits.
    EXPECT_EQ(0u, text.size() % 3); // whole three-byte characters only
}

TEST(XlsxReader, CellsOutsideTheSheetAreEmpty)
{
    auto sheet = firstSheet("xlsx/dimension-lie.xlsx");
    ASSERT_TRUE(sheet);
    // Zero and negative coordinates, one past the used range, and the last grid cell all read as
    // "" rather than failing.
    for (auto [row, col] : { std::pair { 0, 1 }, { 1, 0 }, { -1, -1 }, { 3, 1 }, { 1, 4 }, { 1048576, 16384 } })
        EXPECT_EQ("", textAt(*sheet, row, col)) << row << "," << col;
}

struct BadXlsx {
    const char* file;
    ReadErrorCode code;
    // When atOpen is false, openXlsx must succeed and loadSheet(0) must give the code.
    bool atOpen; // fails when opening, else when loading the sheet
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadXlsx& bad, std::ostream* out)
{
    *out << bad.file;
}

class XlsxBadInput : public testing::TestWithParam<BadXlsx> { };

TEST_P(XlsxBadInput, GivesItsErrorCode)
{
    const BadXlsx& bad = GetParam();
    auto workbook = openXlsx(Bytes(fixture(bad.file)));
    if (bad.atOpen) {
        ASSERT_FALSE(workbook);
        EXPECT_EQ(bad.code, workbook.error().code) << workbook.error().detail;
        return;
    }
    ASSERT_TRUE(workbook) << workbook.error().detail;
    auto sheet = (*workbook)->loadSheet(0);
    ASSERT_FALSE(sheet);
    EXPECT_EQ(bad.code, sheet.error().code) << sheet.error().detail;
}

// Corrupt is for malformed or inconsistent data, Unsupported for archives that are not workbooks
// (including ODS), and TooLarge for any cap on sheets or inflated size.
INSTANTIATE_TEST_SUITE_P(Regressions, XlsxBadInput,
    testing::Values(BadXlsx { "xlsx/doctype-entities.xlsx", ReadErrorCode::Corrupt, false },
        BadXlsx { "xlsx/truncated-sheet-xml.xlsx", ReadErrorCode::Corrupt, false },
        BadXlsx { "xlsx/bad-shared-strings.xlsx", ReadErrorCode::Corrupt, false },
        BadXlsx { "xlsx/missing-workbook-part.xlsx", ReadErrorCode::Corrupt, true },
        BadXlsx { "xlsx/not-a-workbook.zip", ReadErrorCode::Unsupported, true },
        BadXlsx { "ods/cells.ods", ReadErrorCode::Unsupported, true },
        BadXlsx { "truncated.xlsx", ReadErrorCode::Corrupt, true },
        BadXlsx { "damaged.xlsx", ReadErrorCode::Corrupt, false },
        BadXlsx { "xlsx/xxe-shared-strings.xlsx", ReadErrorCode::Corrupt, false },
        BadXlsx { "xlsx/sheets-past-the-cap.xlsx", ReadErrorCode::TooLarge, true },
        BadXlsx { "xlsx/zip-bomb.xlsx", ReadErrorCode::TooLarge, false },
        BadXlsx { "xlsx/zip-declares-past-the-cap.xlsx", ReadErrorCode::TooLarge, false },
        BadXlsx { "xlsx/zip-inflates-past-its-size.xlsx", ReadErrorCode::Corrupt, false },
        BadXlsx { "xlsx/zip-inflates-short-of-its-size.xlsx", ReadErrorCode::Corrupt, false },
        BadXlsx { "xlsx/zip-bad-crc.xlsx", ReadErrorCode::Corrupt, false }),
    [](const auto& info) {
        // Test names allow only letters, digits and underscores, so "xlsx/zip-bomb.xlsx" becomes
        // "xlsx_zip_bomb_xlsx".
        std::string name = info.param.file;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(XlsxReader, DeepNestingIsBoundedWithoutCrashing)
{
    auto sheet = firstSheet("xlsx/deep-nesting.xlsx");
    ASSERT_TRUE(sheet) << "rows are checked when read, not at load";
    // Row 1 nests past the cap after C1: the cells before the damage are visited, and it is reported.
    std::vector<std::string> visited;
    // The traversal returns an error after visiting the earlier cells, instead of stopping
    // silently. Visited text 0 is the first shared string.
    auto all = sheet->forEachCell([&](int, int, const std::string& text) { visited.push_back(text); });
    ASSERT_FALSE(all);
    EXPECT_EQ(ReadErrorCode::Corrupt, all.error().code);
    EXPECT_EQ("题目", visited.at(0));
    // Once damaged, every typed read says so rather than give the damaged row's "".
    auto cell = sheet->cell(2, 2);
    ASSERT_FALSE(cell);
    EXPECT_EQ(ReadErrorCode::Corrupt, cell.error().code);
    EXPECT_FALSE(sheet->readRow(1, 3));
}

TEST(XlsxReader, WholeSheetReportsNoDamage)
{
    auto sheet = firstSheet("sample.xlsx");
    ASSERT_TRUE(sheet);
    auto all = sheet->forEachCell([](int, int, const std::string&) {});
    // The clean counterpart of the damage tests: a full traversal of an undamaged sheet must not
    // report an error.
    EXPECT_TRUE(all) << all.error().detail;
}

struct RealXlsx {
    const char* name;
    const char* file;
    // A letters-then-digits address, turned into row and column by ParseCellAddress.
    const char* address;
    const char* text; // as independent readers found it
    UsedRange range;
};

void PrintTo(const RealXlsx& real, std::ostream* out)
{
    *out << real.file;
}

class RealXlsxTest : public testing::TestWithParam<RealXlsx> { };

// Files saved by Excel and other real writers, read through OpenBank as the window reads them.
TEST_P(RealXlsxTest, ReadsLikeIndependentReaders)
{
    const RealXlsx& real = GetParam();
    auto workbook = OpenBank(kFixtureDir / "real" / real.file);
    ASSERT_TRUE(workbook) << workbook.error().detail;
    // Sheet numbers passed to SelectSheet start at 1.
    auto sheet = SelectSheet(**workbook, 1);
    ASSERT_TRUE(sheet) << sheet.error().detail;
    const auto position = ParseCellAddress(real.address);
    ASSERT_TRUE(position);
    EXPECT_EQ(real.text, textAt(**sheet, position->row, position->col));
    EXPECT_EQ(real.range, (*sheet)->usedRange());
    // Also walks every cell, so damage anywhere in the sheet fails the case, not just damage at
    // the checked address.
    EXPECT_TRUE((*sheet)->forEachCell([](int, int, const std::string&) {}));
}

INSTANTIATE_TEST_SUITE_P(Writers, RealXlsxTest,
    testing::Values(
        // x14ac:dyDescent on rows; date1904 in workbookPr, then x15:workbookPr in extLst.
        RealXlsx { "excelPrefixedRowAttributesAnd1904", "ExcelDataReader/Test_git_Issue_649_Date1904_Parsings.xlsx",
            "M12", "2023/9/1", { 12, 12, 13, 13 } },
        RealXlsx { "excelStrict", "ExcelDataReader/strict/Test10x10.xlsx", "J2", "10x19", { 1, 10, 1, 10 } },
        RealXlsx {
            "lowerCaseReferences", "ExcelDataReader/LowerCaseReferenceAttribute.xlsx", "C2", "C2", { 1, 3, 1, 5 } },
        RealXlsx { "cachedFormulaText", "ExcelDataReader/Test_git_issue_53_Cached_Formula_String_Type.xlsx", "C3", "AB",
            { 1, 4, 1, 6 } },
        // Data descriptors: zero CRC and sizes in the local headers; a wrong shared-string count.
        RealXlsx { "dataDescriptorZip", "poi/MalformedSSTCount.xlsx", "C2", "asdfXZc", { 1, 3, 1, 4 } }),
    [](const testing::TestParamInfo<RealXlsx>& info) { return std::string(info.param.name); });

// Every cell of every sheet, as "sheet!address=text" lines.
std::vector<std::string> allCells(Workbook& workbook)
{
    // Failures become "<detail>" lines in place rather than stopping, so comparing two workbooks
    // shows where they part. Sheets are numbered 1 to the count of names.
    std::vector<std::string> cells;
    for (int number = 1; number <= int(workbook.sheetNames().size()); ++number) {
        auto sheet = SelectSheet(workbook, number);
        if (!sheet) {
            cells.push_back("<" + sheet.error().detail + ">");
            continue;
        }
        auto read = (*sheet)->forEachCell([&](int row, int col, const std::string& text) {
            cells.push_back((*sheet)->name() + "!" + CellAddress(row, col) + "=" + text);
        });
        if (!read)
            cells.push_back("<" + read.error().detail + ">");
    }
    return cells;
}

TEST(XlsxReader, ZipWhoseLocalHeadersDifferIsReadFromTheCentralDirectory)
{
    // Data descriptors with zero CRC and sizes in the local headers, local times 2 s off.
    auto sample = openXlsx(Bytes(fixture("sample.xlsx")));
    auto streamed = openXlsx(Bytes(fixture("xlsx/zip-local-headers-differ.xlsx")));
    ASSERT_TRUE(sample && streamed) << (streamed ? "" : streamed.error().detail);
    const auto cells = allCells(**sample);
    // More than 20 lines, so the equality below cannot pass on two empty results.
    EXPECT_GT(cells.size(), 20u);
    EXPECT_EQ(cells, allCells(**streamed));
}

TEST(XlsxReader, TabsNamingOnePartEachReadItUnderTheirOwnName)
{
    auto sample = openXlsx(Bytes(fixture("sample.xlsx")));
    auto shared = openXlsx(Bytes(fixture("xlsx/sheets-share-one-part.xlsx")));
    ASSERT_TRUE(sample && shared) << (shared ? "" : shared.error().detail);
    ASSERT_EQ(64u, (*shared)->sheetNames().size());
    auto first = SelectSheet(**sample, 1);
    ASSERT_TRUE(first);
    // Sheet 1 is read again after 64, so reading the shared part once more, after other tabs, must
    // still give the same cells.
    for (int number : { 1, 2, 64, 1 }) {
        SCOPED_TRACE(number);
        auto sheet = SelectSheet(**shared, number);
        ASSERT_TRUE(sheet) << sheet.error().detail;
        // Each tab keeps its own name even though all 64 read the same part.
        EXPECT_EQ("表" + std::to_string(number), (*sheet)->name());
        EXPECT_EQ((*first)->usedRange(), (*sheet)->usedRange());
        EXPECT_EQ(textAt(**first, 2, 3), textAt(**sheet, 2, 3));
    }
}

TEST(XlsxReader, SheetCountUpToTheCapOpens)
{
    auto workbook = openXlsx(Bytes(fixture("xlsx/sheets-at-the-cap.xlsx")));
    ASSERT_TRUE(workbook) << workbook.error().detail;
    EXPECT_EQ(size_t(kMaxSheets), (*workbook)->sheetNames().size());
    // The last sheet number selects too. The file one sheet past the cap fails to open with
    // TooLarge.
    EXPECT_TRUE(SelectSheet(**workbook, kMaxSheets));
}

class XlsxDamagedWhenRead : public testing::TestWithParam<const char*> { };

// An undefined entity is damage: the sheet loads, and reading the cell says so instead of "".
TEST_P(XlsxDamagedWhenRead, UndefinedEntityIsCorrupt)
{
    auto workbook = openXlsx(Bytes(fixture(GetParam())));
    ASSERT_TRUE(workbook) << workbook.error().detail;
    auto sheet = SelectSheet(**workbook, 1);
    ASSERT_TRUE(sheet) << sheet.error().detail;
    auto all = (*sheet)->forEachCell([](int, int, const std::string&) {});
    ASSERT_FALSE(all);
    EXPECT_EQ(ReadErrorCode::Corrupt, all.error().code);
    // The detail must name the undefined entity, not just say the sheet is corrupt.
    EXPECT_NE(all.error().detail.find("undefined entity"), std::string::npos) << all.error().detail;
    // The typed read fails as well, instead of giving "" for the damaged cell.
    auto cell = (*sheet)->cell(1, 1);
    ASSERT_FALSE(cell);
    EXPECT_EQ(ReadErrorCode::Corrupt, cell.error().code);
}

INSTANTIATE_TEST_SUITE_P(Entities, XlsxDamagedWhenRead,
    testing::Values("xlsx/undefined-entity-in-sheet.xlsx", "xlsx/undefined-entity-in-shared-string.xlsx"),
    [](const testing::TestParamInfo<const char*>& info) {
        // Names follow the order of the values, so index 0 is the sheet fixture.
        return std::string(info.index == 0 ? "inSheet" : "inSharedString");
    });

// The rows a press draws from, found from the index (lazy sheets) or the stored cells (full
// parse), are those whose cells say so.
TEST(XlsxReader, RowsWithContentAgreeWithTheCells)
{
    for (const char* file : { "sample.xlsx", "xlsx/prefixed-names.xlsx", "xlsx/escapes-phonetic-inline.xlsx",
             "real/ExcelDataReader/LowerCaseReferenceAttribute.xlsx" }) {
        auto workbook = openXlsx(Bytes(fixture(file)));
        ASSERT_TRUE(workbook) << file << ": " << workbook.error().detail;
        for (int number = 1; number <= int((*workbook)->sheetNames().size()); ++number) {
            SCOPED_TRACE(std::string(file) + " sheet " + std::to_string(number));
            auto sheet = SelectSheet(**workbook, number);
            ASSERT_TRUE(sheet);
            std::vector<std::pair<int, int>> cells;
            ASSERT_TRUE(
                (*sheet)->forEachCell([&](int row, int col, const std::string&) { cells.emplace_back(row, col); }));
            const UsedRange range = (*sheet)->usedRange();
            // For every width from 1 to one past lastCol, the rows after the first that have a
            // cell in columns 1..lastCol are listed in order. For cells (1,1), (2,4) and (3,2) at
            // width 3 that is just {3}. The back() check removes repeats only because forEachCell
            // gives a row's cells together, in ascending row order.
            for (int lastCol = 1; lastCol <= range.lastCol + 1; ++lastCol) {
                std::vector<int> expected;
                for (const auto& [row, col] : cells) {
                    if (row > range.firstRow && col <= lastCol && (expected.empty() || expected.back() != row))
                        expected.push_back(row);
                }
                // value() throws if rowsWithContent fails, which fails the test.
                EXPECT_EQ(expected, (*sheet)->rowsWithContent(range.firstRow + 1, range.lastRow, lastCol).value())
                    << "columns 1.." << lastCol;
            }
        }
    }
}

TEST(XlsxReader, RowsParsedTogetherVisitEachCellOnceWithItsOwnText)
{
    // Every row holds a comment, so the quick reader leaves them all to one expat parse.
    auto together = firstSheet("xlsx/rows-parsed-together.xlsx");
    auto plain = firstSheet("sample.xlsx");
    ASSERT_TRUE(together && plain);
    std::map<std::pair<int, int>, std::string> visited;
    auto all = together->forEachCell([&](int row, int col, const std::string& text) {
        // Emplacing a position already seen returns false, so a row parsed twice on the joint
        // expat path is caught.
        EXPECT_TRUE(visited.emplace(std::pair(row, col), text).second) << "visited twice: " << CellAddress(row, col);
    });
    ASSERT_TRUE(all) << all.error().detail;
    std::map<std::pair<int, int>, std::string> expected;
    ASSERT_TRUE(plain->forEachCell([&](int row, int col, const std::string& text) { expected[{ row, col }] = text; }));
    // The fixture holds the same cells as sample.xlsx, so the full maps must match text for text.
    EXPECT_EQ(expected, visited);
}
