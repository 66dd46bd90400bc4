#include <gtest/gtest.h>

#include <cstring>

#include "common/Bytes.h"

using tesvora::bank::Bytes;

// Scanners of a part may read the byte after its end, as a std::string allows: every size, small or
// in huge pages, keeps a '\0' there, also after truncating.
TEST(Bytes, HoldWhatIsWrittenWithATerminatorAtEverySize)
{
    for (const size_t size :
        { size_t(0), size_t(1), size_t(4095), (size_t(2) << 20) - 1, size_t(2) << 20, (size_t(5) << 20) + 3 }) {
        Bytes bytes(size);
        ASSERT_EQ(size, bytes.size());
        std::memset(bytes.data(), 'x', size);
        EXPECT_EQ('\0', bytes.data()[size]) << size;
        EXPECT_EQ(std::string(size, 'x'), bytes.view()) << size;
        bytes.truncate(size / 2);
        EXPECT_EQ(size / 2, bytes.size());
        EXPECT_EQ('\0', bytes.data()[size / 2]) << size;
        bytes.truncate(size + 1); // never grows
        EXPECT_EQ(size / 2, bytes.size());
    }
}

TEST(Bytes, CopyTextAndMoveWithoutCopying)
{
    Bytes copy(std::string_view("题目,答案"));
    EXPECT_EQ("题目,答案", copy.view());
    const char* held = copy.data();
    Bytes moved = std::move(copy);
    EXPECT_EQ(held, moved.data());
    EXPECT_EQ("题目,答案", std::string_view(moved));
    const Bytes empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_STREQ("", empty.data());
}
