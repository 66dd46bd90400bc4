#include <gtest/gtest.h>

#include <cstdint>

#include "common/TextBudget.h"

using namespace tesvora::bank;

namespace {

// Both caps hold to the byte and the cell, and one past either is refused.
TEST(TextBudget, TakesUpToEachCapAndRefusesOnePast)
{
    const struct {
        const char* name;
        size_t bytes;
        size_t copies;
        bool taken;
    } cases[] = {
        { "text to the byte", kMaxSheetTextBytes, 1, true },
        { "one byte past", kMaxSheetTextBytes + 1, 1, false },
        { "repeats to the cap", 1, kMaxRepeatedCells + 1, true },
        { "one repeat past", 1, kMaxRepeatedCells + 2, false },
        { "text by repeats to the byte", kMaxSheetTextBytes / 64, 64, true },
        { "text by repeats one copy past", kMaxSheetTextBytes / 64, 65, false },
        { "empty text repeated without end", 0, SIZE_MAX, true },
        // Counts no product could hold: refused, never wrapped round to a small number.
        { "a product past size_t", SIZE_MAX / 2, 4, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextBudget budget;
        EXPECT_EQ(c.taken, budget.take(c.bytes, c.copies));
        EXPECT_EQ(!c.taken, budget.spent());
    }
}

// The sum over many takes counts, what passed is not taken, and a spent budget stays spent.
TEST(TextBudget, SumsTakesAndStaysSpent)
{
    TextBudget budget;
    ASSERT_TRUE(budget.take(kMaxSheetTextBytes - 10));
    ASSERT_TRUE(budget.take(5, 2));
    EXPECT_EQ(kMaxSheetTextBytes, budget.bytes());
    EXPECT_EQ(1u, budget.repeatedCells());
    EXPECT_FALSE(budget.take(1));
    EXPECT_EQ(kMaxSheetTextBytes, budget.bytes());
    EXPECT_FALSE(budget.take(0)) << "nothing more once spent";
    const ReadError error = budget.error("xlsx sheet 表1");
    EXPECT_EQ(int(ReadErrorCode::TooLarge), int(error.code));
    EXPECT_NE(error.detail.find("xlsx sheet 表1"), std::string::npos) << error.detail;
    EXPECT_NE(error.detail.find("bytes of cell text"), std::string::npos) << error.detail;
}

TEST(TextBudget, ErrorNamesTheRepeatCapWhenThatWasPassed)
{
    TextBudget budget;
    ASSERT_FALSE(budget.take(1, kMaxRepeatedCells + 2));
    EXPECT_NE(budget.error("ods").detail.find("repeated cells"), std::string::npos) << budget.error("ods").detail;
}

} // namespace
