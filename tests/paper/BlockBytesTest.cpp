/*
 * Checks that blockBytes and readBlockBytes carry a block document (its blocks and page setup)
 * there and back unchanged, and that the reader refuses damaged input with a reason. Documents
 * come from every sample paper and its answer key on two page setups, plus an empty document and
 * blocks with odd values. The refusal cases change bytes at fixed offsets: a "TVBLOCKS1" tag, then
 * the page setup, the block count and each block's fields, at steps of four bytes.
 */
#include <gtest/gtest.h>

#include "BlockBytes.h"
#include "SamplePapers.h"
#include "WrittenDocument.h"

#include <cstdint>
#include <string>
#include <vector>

using tesvora::paper::Block;
using tesvora::paper::blockBytes;
using tesvora::paper::BlockDocument;
using tesvora::paper::BlockKind;
using tesvora::paper::PageSetup;
using tesvora::paper::PageSize;
using tesvora::paper::readBlockBytes;

namespace {

// Documents as a save hands them to a page writer: every sample paper and its key on every page
// setup, and blocks with the values a paper never makes (an empty text, a NUL byte, negative space).
std::vector<BlockDocument> sampleDocuments()
{
    // Starts with a document that has no blocks and the default setup.
    std::vector<BlockDocument> documents { { {}, {} } };
    for (const PageSetup setup : { PageSetup {}, PageSetup { PageSize::A3Landscape, true } }) {
        for (const auto& sample : tesvora::testing::samplePapers()) {
            documents.push_back({ tesvora::paper::paperDocument(sample.text(), setup).blocks, setup });
            if (const auto key = tesvora::paper::answerKey(sample.text()))
                documents.push_back({ tesvora::paper::keyDocument(*key).blocks, setup });
        }
    }
    // The text is built with an explicit length of 3 so the NUL byte stays inside it. The grid
    // carries a text, an empty cell and negative space, and the title is empty, all values a paper
    // never makes.
    documents.push_back({ { { BlockKind::Grid, std::string("a\0b", 3), { "", "选项" }, 7, true, -240 },
                              { BlockKind::Title, "", {}, 0, false, 0 } },
        { PageSize::A4Portrait, true } });
    return documents;
}

} // namespace

TEST(BlockBytes, EveryDocumentComesBackEqual)
{
    for (const BlockDocument& document : sampleDocuments()) {
        SCOPED_TRACE(document.blocks.empty() ? "no blocks" : document.blocks.front().text);
        const auto read = readBlockBytes(blockBytes(document));
        ASSERT_TRUE(read.has_value()) << read.error();
        EXPECT_EQ(*read, document);
    }
}

TEST(BlockBytes, EveryCutShortCopyIsRefused)
{
    // Every prefix, from no bytes at all up to one byte short of the whole, must be refused.
    const auto sample = tesvora::testing::samplePapers()[1];
    const std::string bytes = blockBytes({ tesvora::paper::paperDocument(sample.text(), {}).blocks, {} });
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(readBlockBytes(std::string_view(bytes).substr(0, size))) << "first " << size << " bytes";
}

TEST(BlockBytes, RefusesValuesOutOfRangeAndBytesLeftOver)
{
    const std::string good = blockBytes({ { { BlockKind::Paragraph, "x", {}, 1, false, 0 } }, {} });
    // The page setup starts right after the nine-byte tag. The first block starts twelve bytes
    // later, past the page size, the binding flag and the block count.
    const size_t setupAt = good.find("TVBLOCKS1") + 9;
    const size_t kindAt = setupAt + 12;
    const struct {
        const char* name;
        size_t at;
        char byte;
        const char* reason;
    } cases[] = {
        { "another tag", 0, 'X', "not a document of this version" },
        { "page size past A3", setupAt, 2, "the page setup is out of range" },
        { "binding line neither on nor off", setupAt + 4, 2, "the page setup is out of range" },
        { "a fourth kind of block", kindAt, 3, "block 1 is cut short or out of range" },
        { "bold neither on nor off", kindAt + 4, 2, "block 1 is cut short or out of range" },
        { "a text longer than the bytes", kindAt + 16, 9, "block 1 is cut short or out of range" },
        { "more blocks than written", setupAt + 8, 2, "block 2 is cut short or out of range" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::string bytes = good;
        // Each case changes one byte of an otherwise good copy, so the reason given is the one
        // that byte alone causes. Raising the count to 2 makes the reader look for a block that
        // was never written.
        bytes[test.at] = test.byte;
        const auto read = readBlockBytes(bytes);
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error(), test.reason);
    }
    // A single extra byte after a complete document is refused as well.
    const auto longer = readBlockBytes(good + '\0');
    ASSERT_FALSE(longer.has_value());
    EXPECT_EQ(longer.error(), "bytes are left over after the last block");
}
