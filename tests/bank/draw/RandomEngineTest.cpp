#include <gtest/gtest.h>

#include "draw/RandomEngine.h"

#include <array>
#include <cstdint>
#include <set>
#include <vector>

using tesvora::bank::RandomEngine;

namespace {

std::vector<std::uint64_t> firstValues(RandomEngine& engine, int count)
{
    std::vector<std::uint64_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(engine.next());
    return values;
}

} // namespace

// The values the generator's authors' reference code gives for the state {1, 2, 3, 4}.
TEST(RandomEngine, GivesTheReferenceSequenceForAState)
{
    RandomEngine engine = RandomEngine::fromState({ 1, 2, 3, 4 });
    const std::vector<std::uint64_t> expected = { 11520u, 0u, 1509978240u, 1215971899390074240u, 1216172134540287360u,
        607988272756665600u, 16172922978634559625u, 8476171486693032832u, 10595114339597558777u, 2904607092377533576u };
    EXPECT_EQ(firstValues(engine, 10), expected);
}

// A seed fills the state with the first four SplitMix64 values of that seed, as published for 1234567.
TEST(RandomEngine, SeedFillsTheStateBySplitMix)
{
    const std::array<std::uint64_t, 4> splitMixOf1234567
        = { 0x599ED017FB08FC85u, 0x2C73F08458540FA5u, 0x883EBCE5A3F27C77u, 0x3FBEF740E9177B3Fu };
    RandomEngine seeded(1234567);
    RandomEngine expected = RandomEngine::fromState(splitMixOf1234567);
    EXPECT_EQ(firstValues(seeded, 20), firstValues(expected, 20));
    // Reseeding a used engine starts the same sequence again.
    seeded.reseed(1234567);
    expected = RandomEngine::fromState(splitMixOf1234567);
    EXPECT_EQ(firstValues(seeded, 5), firstValues(expected, 5));
}

TEST(RandomEngine, BelowStaysInRangeAndReachesEveryValue)
{
    RandomEngine engine(7);
    for (const std::uint64_t bound : { 0u, 1u }) {
        SCOPED_TRACE(bound);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(engine.below(bound), 0u);
    }
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t value = engine.below(37);
        ASSERT_LT(value, 37u);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 37u);
    const std::uint64_t huge = ~std::uint64_t(0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_LT(engine.below(huge), huge);
}

// For a bound of 3 * 2^62 every shortcut favours a third of the values: taking the remainder
// favours those below 2^62, a multiply-shift without rejection favours multiples of 3. Each
// group must come up about a third of the time, not about half of it.
TEST(RandomEngine, BelowFavoursNoValueForABoundNearTwoToThe64)
{
    const std::uint64_t bound = std::uint64_t(3) << 62;
    RandomEngine engine(2024);
    const int draws = 30000;
    int low = 0, multiplesOfThree = 0;
    for (int i = 0; i < draws; ++i) {
        const std::uint64_t value = engine.below(bound);
        low += value < bound / 3;
        multiplesOfThree += value % 3 == 0;
    }
    // A third is 10,000 with a standard deviation near 82; a half would be 15,000.
    EXPECT_NEAR(low, draws / 3, 600);
    EXPECT_NEAR(multiplesOfThree, draws / 3, 600);
}
