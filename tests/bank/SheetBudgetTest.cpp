// Workbooks whose few bytes name far more text, by shared strings, repeats and runs of spaces
// (made by tests/fixtures/make_budget_fixtures.py): refused TooLarge when past a sheet's budget,
// read whole to its last byte when they keep to it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Limits.h"
#include "OpenBank.h"

namespace tesvora::bank {
namespace {

namespace fs = std::filesystem;
const fs::path kFixtures = TESVORA_FIXTURES;

struct BudgetCase {
    const char* file;
    bool refused; // TooLarge on opening, selecting or reading the first sheet
    size_t bytes; // of every cell's text, when read
    size_t cells;
};

void PrintTo(const BudgetCase& budgetCase, std::ostream* out)
{
    *out << budgetCase.file;
}

struct Read {
    std::optional<ReadError> error;
    size_t bytes = 0;
    size_t cells = 0;
};

// Opens `path` and reads every cell of its first sheet, giving the first error on the way: in one
// visit, or row by row as a press reads them (every row twice over, as a press reads a row again).
Read readFirstSheet(const fs::path& path, bool byRows = false)
{
    Read read;
    auto workbook = OpenBank(path);
    if (!workbook)
        return { workbook.error() };
    auto sheet = SelectSheet(**workbook, 1);
    if (!sheet)
        return { sheet.error() };
    const auto take = [&](const std::string& text) {
        read.bytes += text.empty() ? 0 : text.size();
        read.cells += text.empty() ? 0 : 1;
    };
    if (!byRows) {
        if (auto visited = (*sheet)->forEachCell([&](int, int, const std::string& text) { take(text); }); !visited)
            read.error = visited.error();
        return read;
    }
    const UsedRange range = (*sheet)->usedRange();
    for (int pass = 0; pass < 2 && !read.error; ++pass) {
        for (int row = range.firstRow; row <= range.lastRow && !read.error && !range.isEmpty(); ++row) {
            const auto cells = (*sheet)->readRow(row, range.lastCol);
            if (!cells)
                read.error = cells.error();
            for (const std::string& text : cells ? *cells : std::vector<std::string> {})
                take(pass == 0 ? text : std::string());
        }
    }
    return read;
}

class SheetBudgetTest : public testing::TestWithParam<BudgetCase> { };

TEST_P(SheetBudgetTest, RefusesPastTheBudgetAndReadsToIt)
{
    const BudgetCase& c = GetParam();
    for (const bool byRows : { false, true }) {
        SCOPED_TRACE(byRows ? "row by row" : "in one visit");
        const Read read = readFirstSheet(kFixtures / c.file, byRows);
        if (c.refused) {
            ASSERT_TRUE(read.error) << "read " << read.bytes << " bytes";
            EXPECT_EQ(int(ReadErrorCode::TooLarge), int(read.error->code)) << read.error->detail;
            EXPECT_LE(read.bytes, kMaxSheetTextBytes) << "more text was read than the budget allows";
            continue;
        }
        ASSERT_FALSE(read.error) << read.error->detail;
        EXPECT_EQ(c.bytes, read.bytes);
        EXPECT_EQ(c.cells, read.cells);
    }
}

constexpr size_t kMib = size_t(1) << 20;

INSTANTIATE_TEST_SUITE_P(Fixtures, SheetBudgetTest,
    testing::Values(BudgetCase { "xlsx/shared-string-3mb-in-4000-cells.xlsx", true, 0, 0 },
        BudgetCase { "xlsx/shared-strings-at-the-text-budget.xlsx", false, 64 * kMib, 64 },
        BudgetCase { "xlsx/shared-strings-past-the-text-budget.xlsx", true, 0, 0 },
        BudgetCase { "xlsx/shared-string-1mb-filling-the-top-rows.xlsx", true, 0, 0 },
        BudgetCase { "xlsx/shared-string-1mb-in-2000-question-rows.xlsx", true, 0, 0 },
        BudgetCase { "ods/space-run-in-4000-repeated-rows.ods", true, 0, 0 },
        BudgetCase { "ods/space-run-in-repeated-rows-full-parse.ods", true, 0, 0 },
        BudgetCase { "ods/space-run-in-rows-repeated-with-a-sign.ods", true, 0, 0 },
        // 16384 x 64 cells of "x" and two of "y": 1,048,575 + 1 made by repeating.
        BudgetCase { "ods/repeats-at-the-cap.ods", false, 16384 * 64 + 2, 16384 * 64 + 2 },
        BudgetCase { "ods/repeats-past-the-cap.ods", true, 0, 0 },
        BudgetCase { "ods/repeated-text-at-the-budget.ods", false, 64 * kMib, 64 },
        BudgetCase { "ods/repeated-text-past-the-budget.ods", true, 0, 0 },
        BudgetCase { "xls/sst-string-in-60000-cells.xls", true, 0, 0 },
        // Its strings' quick bound (twice 8-bit text) passes the budget; the exact count keeps to it.
        BudgetCase { "xls/sst-string-under-the-budget.xls", false, 65535 * 1024, 1024 },
        BudgetCase { "xls/sst-string-past-the-budget.xls", true, 0, 0 }),
    [](const testing::TestParamInfo<BudgetCase>& info) {
        std::string name = fs::path(info.param.file).stem().string() + "_"
            + fs::path(info.param.file).extension().string().substr(1);
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A plainly written shared string is cut at the cell cap, as one read through expat is.
TEST(SheetBudget, PlainSharedStringIsCutAtTheCellCap)
{
    auto workbook = OpenBank(kFixtures / "xlsx/shared-string-3mb-in-4000-cells.xlsx");
    ASSERT_TRUE(workbook) << workbook.error().detail;
    auto sheet = SelectSheet(**workbook, 1);
    ASSERT_TRUE(sheet) << sheet.error().detail;
    const auto text = (*sheet)->cell(4000, 1);
    ASSERT_TRUE(text) << text.error().detail;
    // 题 takes three bytes: the cut falls before the character that would pass the cap.
    EXPECT_EQ(kMaxCellBytes / 3 * 3, text->size());
    EXPECT_EQ("题", text->substr(text->size() - 3));
}

} // namespace
} // namespace tesvora::bank
