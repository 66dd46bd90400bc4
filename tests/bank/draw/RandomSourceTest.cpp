#include <gtest/gtest.h>

#include "draw/RandomSource.h"

#include <algorithm>
#include <vector>

using tesvora::bank::RandomSource;

namespace {

std::vector<int> firstValues(RandomSource& source, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(source.next());
    return values;
}

} // namespace

// Expected values worked out by hand from the recurrence, not by running this class.
TEST(RandomSource, GivesTheKnownSequenceForASeed)
{
    const struct {
        std::uint32_t seed;
        std::vector<int> values;
    } cases[] = {
        { 1, { 41, 18467, 6334, 26500, 19169 } },
        { 12345, { 7584, 19164, 25795, 22125, 5828 } },
        { 0, { 38, 7719, 21238, 2437, 8855 } },
        { 0xFFFFFFFFu, { 35, 29739, 3374, 11141, 31308 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        RandomSource source;
        source.seed(c.seed);
        EXPECT_EQ(firstValues(source, 5), c.values);
    }
}

TEST(RandomSource, UnseededStartsLikeSeedOne)
{
    RandomSource unseeded;
    RandomSource seeded;
    seeded.seed(1);
    EXPECT_EQ(firstValues(unseeded, 8), firstValues(seeded, 8));
}

TEST(RandomSource, ReseedingReplaysTheSequence)
{
    RandomSource source;
    source.seed(2024);
    const auto first = firstValues(source, 20);
    source.seed(2024);
    EXPECT_EQ(firstValues(source, 20), first);
}

TEST(RandomSource, StaysWithinRangeAndReachesBothEnds)
{
    RandomSource source;
    source.seed(7);
    int lowest = RandomSource::kMax;
    int highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int value = source.next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, RandomSource::kMax);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, RandomSource::kMax);
}
