#include <gtest/gtest.h>

#include <map>

#include "../Fixtures.h"
#include "Readers.h"
#include "common/ZipArchive.h"
#include "ods/OdsCell.h"
#include "ods/OdsContent.h"
#include "ods/OdsIndex.h"
#include "ods/OdsSheet.h"

using namespace tesvora::bank;

namespace {

std::unique_ptr<Sheet> cellsSheet(int index)
{
    auto workbook = openOds(Bytes(fixture("ods/cells.ods")));
    if (!workbook) {
        ADD_FAILURE() << workbook.error().detail;
        return nullptr;
    }
    EXPECT_EQ((std::vector<std::string> { "重复", "文字" }), (*workbook)->sheetNames());
    auto sheet = (*workbook)->loadSheet(index);
    return sheet ? std::move(*sheet) : nullptr;
}

} // namespace

TEST(OdsReader, RepeatedCellsExpandAndEmptyRepeatsCostNothing)
{
    auto sheet = cellsSheet(0);
    ASSERT_TRUE(sheet);
    EXPECT_EQ((UsedRange { 1, 100004, 1, 2004 }), sheet->usedRange());
    for (int col = 1; col <= 3; ++col)
        EXPECT_EQ("同", textAt(*sheet, 1, col)) << col;
    EXPECT_EQ("", textAt(*sheet, 1, 4));
    EXPECT_EQ("7", textAt(*sheet, 1, 2004));
    EXPECT_EQ("尾", textAt(*sheet, 100002, 1));
    EXPECT_EQ("行", textAt(*sheet, 100004, 2));
    size_t cells = 0;
    ASSERT_TRUE(sheet->forEachCell([&](int, int, const std::string&) { ++cells; }));
    EXPECT_EQ(9u, cells);
}

TEST(OdsReader, CellTextFollowsTheValueType)
{
    auto sheet = cellsSheet(1);
    ASSERT_TRUE(sheet);
    struct Case {
        int row, col;
        const char* text;
    };
    const Case cases[] = {
        { 1, 1, "甲   乙丙" }, // text:s c="2" after a space
        { 1, 2, "一二\n三" }, // paragraphs joined by line breaks
        { 1, 3, "前中链接后" }, // span and link text kept
        { 1, 4, "正文" }, // the note left out
        { 2, 1, "合并" }, // merged: the value in the top-left cell
        { 2, 2, "" }, // covered
        { 3, 1, "" }, // covered
        { 2, 3, "0.25" }, // percentage
        { 2, 4, "12.5" }, // currency
        { 3, 3, "12:30:05" }, // time
        { 3, 4, "2024/3/15 8:05:09" }, // date-time
        { 4, 1, "TRUE" },
        { 4, 2, "1999/12/31" }, // date alone
        { 4, 3, "1E+20" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(c.text, textAt(*sheet, c.row, c.col));
    }
}

TEST(OdsReader, BadInputGivesItsErrorCode)
{
    const std::pair<const char*, ReadErrorCode> cases[] = {
        { "ods/doctype-entities.ods", ReadErrorCode::Corrupt },
        { "ods/truncated-content.ods", ReadErrorCode::Corrupt },
        { "ods/repeat-bomb.ods", ReadErrorCode::TooLarge },
        { "ods/text-mimetype.ods", ReadErrorCode::Unsupported },
        { "xlsx/not-a-workbook.zip", ReadErrorCode::Unsupported },
        { "encrypted.ods", ReadErrorCode::Encrypted },
        { "truncated.ods", ReadErrorCode::Corrupt },
        { "ods/zip-bomb.ods", ReadErrorCode::TooLarge },
        { "ods/sheets-past-the-cap.ods", ReadErrorCode::TooLarge },
    };
    for (const auto& [file, code] : cases) {
        SCOPED_TRACE(file);
        auto workbook = openOds(Bytes(fixture(file)));
        ASSERT_FALSE(workbook);
        EXPECT_EQ(code, workbook.error().code) << workbook.error().detail;
    }
}

// An undefined entity is damage when its row is read, not an empty cell.
TEST(OdsReader, UndefinedEntityIsCorruptWhenRead)
{
    auto workbook = openOds(Bytes(fixture("ods/undefined-entity.ods")));
    ASSERT_TRUE(workbook) << workbook.error().detail;
    auto sheet = (*workbook)->loadSheet(0);
    ASSERT_TRUE(sheet) << sheet.error().detail;
    auto all = (*sheet)->forEachCell([](int, int, const std::string&) {});
    ASSERT_FALSE(all);
    EXPECT_EQ(ReadErrorCode::Corrupt, all.error().code);
    EXPECT_NE(all.error().detail.find("undefined entity"), std::string::npos) << all.error().detail;
}

namespace {

using CellMap = std::map<std::pair<int, int>, std::string>;

CellMap allCells(const Sheet& sheet)
{
    CellMap cells;
    std::pair<int, int> last { 0, 0 };
    auto all = sheet.forEachCell([&](int row, int col, const std::string& text) {
        EXPECT_LT(last, std::make_pair(row, col)) << "row by row, left to right";
        last = { row, col };
        cells[{ row, col }] = text;
    });
    EXPECT_TRUE(all) << all.error().detail;
    return cells;
}

} // namespace

// lazy-rows*.ods: LibreOffice's save of tests/fixtures/ods/src/lazy-rows.fods, the same with
// its three equal rows as one repeated row, and with a comment (read by the full parse).
TEST(OdsReader, RowsAreNumberedThroughRepeatsWhetherReadLazilyOrInFull)
{
    const CellMap firstSheet = {
        { { 1, 1 }, "题号" }, { { 1, 2 }, "题目" }, // header rows, before three empty styled rows
        { { 5, 1 }, "重" }, { { 5, 2 }, "2" }, { { 5, 3 }, "2" }, { { 6, 1 }, "重" }, { { 6, 2 }, "2" },
        { { 6, 3 }, "2" }, { { 7, 1 }, "重" }, { { 7, 2 }, "2" }, { { 7, 3 }, "2" }, { { 8, 2 }, "#DIV/0!" },
        { { 8, 3 }, "有批注" }, { { 8, 4 }, "4" }, // A8 is ="", C8 has a note
        { { 1000000, 1 }, "末" }, // after 999,991 empty styled rows
    };
    for (const char* file : { "ods/lazy-rows.ods", "ods/lazy-rows-repeated.ods", "ods/lazy-rows-commented.ods" }) {
        SCOPED_TRACE(file);
        auto workbook = openOds(Bytes(fixture(file)));
        ASSERT_TRUE(workbook) << workbook.error().detail;
        EXPECT_EQ((std::vector<std::string> { "前", "后" }), (*workbook)->sheetNames());
        auto second = (*workbook)->loadSheet(1); // asked before the first
        ASSERT_TRUE(second);
        EXPECT_EQ((UsedRange { 2, 3, 2, 3 }), (*second)->usedRange());
        EXPECT_EQ((CellMap { { { 2, 2 }, "第二张" }, { { 3, 3 }, "3" } }), allCells(**second));
        auto first = (*workbook)->loadSheet(0);
        ASSERT_TRUE(first);
        EXPECT_EQ((UsedRange { 1, 1000000, 1, 4 }), (*first)->usedRange());
        for (const auto& [cell, text] : firstSheet)
            EXPECT_EQ(text, textAt(**first, cell.first, cell.second)) << cell.first << "," << cell.second;
        for (const auto& [row, col] :
            { std::pair { 4, 1 }, { 8, 1 }, { 999999, 1 }, { 1000000, 2 }, { 1000001, 1 }, { 0, 1 }, { 5, 0 } })
            EXPECT_EQ("", textAt(**first, row, col)) << row << "," << col;
        EXPECT_EQ(firstSheet, allCells(**first));
    }
}

// The quick index must take the files LibreOffice and gnumeric write, and read them exactly
// as the full parse does; a file with a comment must go to the full parse.
TEST(OdsReader, QuickIndexReadsAsTheFullParse)
{
    const std::pair<const char*, bool> cases[] = {
        { "sample.ods", true },
        { "sample-gnumeric.ods", true },
        { "ods/cells.ods", true },
        { "ods/lazy-rows.ods", true },
        { "ods/lazy-rows-repeated.ods", true },
        { "ods/error-cells-without-calcext.ods", true },
        { "ods/lazy-rows-commented.ods", false },
        // Found by fuzz_ods: a repeat count of dashes and digits overflowed the quick pass's number;
        // such a count now sends the file to the full parse.
        { "fuzz/ods/repeat-count-of-dashes-overflows.ods", false },
    };
    for (const auto& [file, indexed] : cases) {
        SCOPED_TRACE(file);
        auto zip = ZipArchive::open(Bytes(fixture(file)));
        ASSERT_TRUE(zip);
        auto xml = zip->read("content.xml", kMaxInflatedBytes);
        ASSERT_TRUE(xml);
        auto index = indexOdsContent(*xml);
        auto full = parseOdsContent(*xml);
        ASSERT_TRUE(full);
        ASSERT_TRUE(index) << index.error().detail;
        ASSERT_EQ(indexed, index->has_value());
        if (!*index)
            continue;
        ASSERT_EQ(full->size(), (*index)->tables.size());
        auto content
            = std::make_shared<OdsIndexedContent>(OdsIndexedContent { Bytes(xml->view()), std::move(**index) });
        for (size_t i = 0; i < full->size(); ++i) {
            const auto lazy = makeLazyOdsSheet(content, i);
            EXPECT_EQ((*full)[i]->name(), lazy->name());
            EXPECT_EQ((*full)[i]->usedRange(), lazy->usedRange()) << i;
            EXPECT_EQ(allCells(*(*full)[i]), allCells(*lazy)) << i;
        }
    }
}

// The rows a press draws from are those whose cells say so, repeats and all.
TEST(OdsReader, RowsWithContentAgreeWithTheCells)
{
    for (const char* file :
        { "sample.ods", "ods/cells.ods", "ods/lazy-rows-repeated.ods", "ods/lazy-rows-commented.ods" }) {
        auto workbook = openOds(Bytes(fixture(file)));
        ASSERT_TRUE(workbook) << file << ": " << workbook.error().detail;
        for (int index = 0; index < int((*workbook)->sheetNames().size()); ++index) {
            SCOPED_TRACE(std::string(file) + " sheet " + std::to_string(index + 1));
            auto sheet = (*workbook)->loadSheet(index);
            ASSERT_TRUE(sheet);
            std::vector<std::pair<int, int>> cells;
            ASSERT_TRUE(
                (*sheet)->forEachCell([&](int row, int col, const std::string&) { cells.emplace_back(row, col); }));
            const UsedRange range = (*sheet)->usedRange();
            for (int lastCol = 1; lastCol <= std::min(range.lastCol + 1, 30); ++lastCol) {
                std::vector<int> expected;
                for (const auto& [row, col] : cells) {
                    if (row > range.firstRow && col <= lastCol && (expected.empty() || expected.back() != row))
                        expected.push_back(row);
                }
                EXPECT_EQ(expected, (*sheet)->rowsWithContent(range.firstRow + 1, range.lastRow, lastCol).value())
                    << "columns 1.." << lastCol;
            }
        }
    }
}

namespace {

// Errors stored as the number 0 without calcext:value-type, as writers other than LibreOffice store
// them, show as LibreOffice shows them: the error text of a formula cell; a plain number stays a number.
TEST(OdsReader, FormulaErrorsShowTheirTextWithoutCalcext)
{
    auto workbook = openOds(Bytes(fixture("ods/error-cells-without-calcext.ods")));
    ASSERT_TRUE(workbook) << workbook.error().detail;
    auto sheet = (*workbook)->loadSheet(0);
    ASSERT_TRUE(sheet) << sheet.error().detail;
    const auto row = (*sheet)->readRow(1, 4);
    ASSERT_TRUE(row) << row.error().detail;
    EXPECT_EQ((std::vector<std::string> { "#N/A", "Err:502", "0", "2" }), *row);
}

TEST(OdsReader, ErrorTextsAreThoseLibreOfficeShows)
{
    for (const char* text :
        { "#N/A", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#NULL!", "Err:502", "Err:511" })
        EXPECT_TRUE(isOdsErrorText(text)) << text;
    for (const char* text : { "", "#N/A ", "#n/a", "Err:", "Err:50", "Err:5020", "Err:50x", "#SPILL!", "0" })
        EXPECT_FALSE(isOdsErrorText(text)) << text;
}

} // namespace
