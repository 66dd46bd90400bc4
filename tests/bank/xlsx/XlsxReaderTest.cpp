#include <gtest/gtest.h>

#include <ostream>

#include "../Fixtures.h"
#include "Readers.h"
#include "common/ZipArchive.h"

using namespace tesvora::bank;

namespace {

std::unique_ptr<Sheet> firstSheet(const std::string& name)
{
    auto workbook = openXlsx(fixture(name));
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
    EXPECT_EQ("题\r\n目_x0041_", textAt(*sheet, 1, 1));
    EXPECT_EQ("内联", textAt(*sheet, 2, 4));
    EXPECT_EQ("2024/3/15 8:05:09", textAt(*sheet, 2, 5)); // t="d"
    EXPECT_EQ((UsedRange { 1, 2, 1, 5 }), sheet->usedRange());
}

TEST(XlsxReader, DimensionElementIsIgnored)
{
    auto sheet = firstSheet("xlsx/dimension-lie.xlsx");
    ASSERT_TRUE(sheet);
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
    EXPECT_EQ("0.5", textAt(*prefixed, 2, 3));
}

TEST(XlsxReader, CellsPastTheGridAreIgnored)
{
    auto sheet = firstSheet("xlsx/past-the-grid.xlsx");
    ASSERT_TRUE(sheet);
    EXPECT_EQ((UsedRange { 1, 2, 1, 3 }), sheet->usedRange());
    EXPECT_EQ("", textAt(*sheet, 1048577, 1));
}

TEST(XlsxReader, HugeCellIsCutAtTheCellCapOnACharacterBoundary)
{
    auto sheet = firstSheet("xlsx/huge-cell.xlsx");
    ASSERT_TRUE(sheet);
    const std::string text = textAt(*sheet, 2, 4);
    EXPECT_LE(text.size(), kMaxCellBytes);
    EXPECT_GT(text.size(), kMaxCellBytes - 3);
    EXPECT_EQ(0u, text.size() % 3); // whole three-byte characters only
}

TEST(XlsxReader, CellsOutsideTheSheetAreEmpty)
{
    auto sheet = firstSheet("xlsx/dimension-lie.xlsx");
    ASSERT_TRUE(sheet);
    for (auto [row, col] : { std::pair { 0, 1 }, { 1, 0 }, { -1, -1 }, { 3, 1 }, { 1, 4 }, { 1048576, 16384 } })
        EXPECT_EQ("", textAt(*sheet, row, col)) << row << "," << col;
}

struct BadXlsx {
    const char* file;
    ReadErrorCode code;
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
    auto workbook = openXlsx(fixture(bad.file));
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

INSTANTIATE_TEST_SUITE_P(Regressions, XlsxBadInput,
    testing::Values(BadXlsx { "xlsx/doctype-entities.xlsx", ReadErrorCode::Corrupt, false },
        BadXlsx { "xlsx/truncated-sheet-xml.xlsx", ReadErrorCode::Corrupt, false },
        BadXlsx { "xlsx/bad-shared-strings.xlsx", ReadErrorCode::Corrupt, false },
        BadXlsx { "xlsx/missing-workbook-part.xlsx", ReadErrorCode::Corrupt, true },
        BadXlsx { "xlsx/not-a-workbook.zip", ReadErrorCode::Unsupported, true },
        BadXlsx { "ods/cells.ods", ReadErrorCode::Unsupported, true },
        BadXlsx { "truncated.xlsx", ReadErrorCode::Corrupt, true },
        BadXlsx { "damaged.xlsx", ReadErrorCode::Corrupt, false }),
    [](const auto& info) {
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
    EXPECT_TRUE(all) << all.error().detail;
}

TEST(ZipArchive, InflatedSizeCapIsCountedWhileInflating)
{
    auto zip = ZipArchive::open(fixture("xlsx/zip-bomb.xlsx"));
    ASSERT_TRUE(zip) << zip.error().detail;
    auto whole = zip->read("xl/worksheets/sheet1.xml", kMaxInflatedBytes);
    ASSERT_TRUE(whole) << whole.error().detail;
    const size_t size = whole->size();
    EXPECT_GT(size, size_t(64) << 20);
    EXPECT_TRUE(zip->read("xl/worksheets/sheet1.xml", size));
    auto over = zip->read("xl/worksheets/sheet1.xml", size - 1);
    ASSERT_FALSE(over);
    EXPECT_EQ(ReadErrorCode::TooLarge, over.error().code);
    auto small = zip->read("xl/worksheets/sheet1.xml", 1 << 20);
    ASSERT_FALSE(small);
    EXPECT_EQ(ReadErrorCode::TooLarge, small.error().code);
}

TEST(ZipArchive, MissingEntryAndNonZipAreCorrupt)
{
    auto zip = ZipArchive::open(fixture("xlsx/not-a-workbook.zip"));
    ASSERT_TRUE(zip);
    EXPECT_FALSE(zip->has("xl/workbook.xml"));
    EXPECT_EQ(ReadErrorCode::Corrupt, zip->read("xl/workbook.xml", 100).error().code);
    EXPECT_EQ(ReadErrorCode::Corrupt, ZipArchive::open("PK\x03\x04 not really").error().code);
}
