#include <gtest/gtest.h>

#include "Limits.h"
#include "common/GridSheet.h"

using namespace tesvora::bank;

namespace {

// The rows a press draws from come from the stored cells: a sheet with far corners answers at
// once (walking its whole range, a million rows of 16,384 columns, took minutes).
TEST(GridSheet, RowsWithContentComeFromTheStoredCells)
{
    GridSheet sheet("远角");
    sheet.set(1, 1, "题目");
    sheet.set(5, 3, "甲");
    sheet.set(5, 1, "乙");
    sheet.set(kMaxRows, kMaxCols, "底");
    EXPECT_EQ((std::vector<int> { 1, 5, kMaxRows }), sheet.rowsWithContent(1, kMaxRows, kMaxCols).value());
    EXPECT_EQ((std::vector<int> { 5 }), sheet.rowsWithContent(2, kMaxRows, 2).value());
    EXPECT_EQ((std::vector<int> {}), sheet.rowsWithContent(6, kMaxRows - 1, kMaxCols).value());
    EXPECT_EQ((std::vector<int> {}), sheet.rowsWithContent(1, kMaxRows, 0).value());
}

} // namespace

namespace {

// A block filled with one text shows it in every cell, and later texts still replace earlier ones.
TEST(GridSheet, FillSharesOneTextAmongABlock)
{
    GridSheet sheet("重复");
    ASSERT_TRUE(sheet.fill(2, 3, 4, 2, "同"));
    ASSERT_TRUE(sheet.set(3, 5, "改"));
    EXPECT_EQ(6u, sheet.cellCount());
    EXPECT_EQ((UsedRange { 2, 4, 4, 5 }), sheet.usedRange());
    EXPECT_EQ("同", sheet.cell(4, 4).value());
    EXPECT_EQ("改", sheet.cell(3, 5).value());
    EXPECT_EQ("", sheet.cell(5, 4).value());
}

// Past the text budget nothing is stored, whichever way the text comes.
TEST(GridSheet, RefusesTextPastTheBudgetAndStoresNothingOfIt)
{
    GridSheet sheet("大");
    const std::string mib(kMaxCellBytes, 'x');
    ASSERT_TRUE(sheet.fill(1, 32, 1, 2, mib)) << "64 MiB to the byte";
    EXPECT_FALSE(sheet.set(100, 1, "y"));
    EXPECT_FALSE(sheet.fill(101, 2, 1, 2, "z"));
    EXPECT_EQ(64u, sheet.cellCount());
    EXPECT_EQ(32, sheet.usedRange().lastRow);
    EXPECT_EQ(int(ReadErrorCode::TooLarge), int(sheet.budgetError("csv").code));
}

} // namespace
