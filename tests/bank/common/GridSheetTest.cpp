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
