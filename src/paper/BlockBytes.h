#pragma once

#include "ExamBlocks.h"
#include "PageLayout.h"

#include <tl/expected.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tesvora::paper {

// A document ready for a page writer: its blocks and the pages they go on. As bytes it crosses
// into a separately loaded writer (the command line's PDF module) without sharing C++ types.
struct BlockDocument {
    std::vector<Block> blocks;
    PageSetup setup;

    bool operator==(const BlockDocument&) const = default;
};

// `document` as bytes that readBlockBytes gives back equal; a few bytes for no blocks.
std::string blockBytes(const BlockDocument& document);

// The document `bytes` hold; the reason when they were not made by blockBytes: empty, another
// format or version, a value out of range, cut short, or bytes left over.
tl::expected<BlockDocument, std::string> readBlockBytes(std::string_view bytes);

} // namespace tesvora::paper
