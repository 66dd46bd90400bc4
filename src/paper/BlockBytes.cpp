// Blocks as bytes: a tag, then every number as four little-endian bytes and every text as its
// length and its UTF-8, so both sides read them alike whatever their compiler.
#include "BlockBytes.h"

#include <cstdint>
#include <optional>

namespace tesvora::paper {

namespace {

// Named so that bytes of another format, or of a later change to this one, are refused.
constexpr std::string_view kTag = "TVBLOCKS1";

void putNumber(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char((value >> shift) & 0xFF);
}

void putText(std::string& out, std::string_view text)
{
    putNumber(out, std::uint32_t(text.size()));
    out += text;
}

// Reads the bytes front to back; every take fails, and leaves the value alone, past their end.
class Reader {
public:
    explicit Reader(std::string_view bytes)
        : m_rest(bytes)
    {
    }

    bool take(std::uint32_t& value)
    {
        if (m_rest.size() < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t(std::uint8_t(m_rest[i])) << (8 * i);
        m_rest.remove_prefix(4);
        return true;
    }

    bool take(std::string& text)
    {
        std::uint32_t size = 0;
        if (!take(size) || m_rest.size() < size)
            return false;
        text.assign(m_rest.substr(0, size));
        m_rest.remove_prefix(size);
        return true;
    }

    bool atEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

void putBlock(std::string& out, const Block& block)
{
    putNumber(out, std::uint32_t(block.kind));
    putNumber(out, block.bold ? 1 : 0);
    putNumber(out, std::uint32_t(block.spaceBeforeTwips));
    putNumber(out, std::uint32_t(block.columns));
    putText(out, block.text);
    putNumber(out, std::uint32_t(block.cells.size()));
    for (const std::string& cell : block.cells)
        putText(out, cell);
}

// One block, or nothing when its bytes are cut short or a value is out of range.
std::optional<Block> takeBlock(Reader& in)
{
    std::uint32_t kind = 0, bold = 0, space = 0, columns = 0, cells = 0;
    Block block;
    if (!in.take(kind) || !in.take(bold) || !in.take(space) || !in.take(columns) || !in.take(block.text)
        || !in.take(cells) || kind > std::uint32_t(BlockKind::Grid) || bold > 1)
        return std::nullopt;
    block.kind = BlockKind(kind);
    block.bold = bold == 1;
    block.spaceBeforeTwips = std::int32_t(space);
    block.columns = std::int32_t(columns);
    // Cells are read one by one, never reserved by the count, so a false count costs nothing.
    for (std::uint32_t i = 0; i < cells; ++i)
        if (!in.take(block.cells.emplace_back()))
            return std::nullopt;
    return block;
}

} // namespace

std::string blockBytes(const BlockDocument& document)
{
    std::string out(kTag);
    putNumber(out, std::uint32_t(document.setup.size));
    putNumber(out, document.setup.bindingLine ? 1 : 0);
    putNumber(out, std::uint32_t(document.blocks.size()));
    for (const Block& block : document.blocks)
        putBlock(out, block);
    return out;
}

tl::expected<BlockDocument, std::string> readBlockBytes(std::string_view bytes)
{
    if (!bytes.starts_with(kTag))
        return tl::unexpected(std::string("not a document of this version"));
    Reader in(bytes.substr(kTag.size()));
    std::uint32_t size = 0, binding = 0, count = 0;
    if (!in.take(size) || !in.take(binding) || !in.take(count))
        return tl::unexpected(std::string("the document is cut short"));
    if (size > std::uint32_t(PageSize::A3Landscape) || binding > 1)
        return tl::unexpected(std::string("the page setup is out of range"));
    BlockDocument document { {}, { PageSize(size), binding == 1 } };
    for (std::uint32_t i = 0; i < count; ++i) {
        std::optional<Block> block = takeBlock(in);
        if (!block)
            return tl::unexpected("block " + std::to_string(i + 1) + " is cut short or out of range");
        document.blocks.push_back(std::move(*block));
    }
    if (!in.atEnd())
        return tl::unexpected(std::string("bytes are left over after the last block"));
    return document;
}

} // namespace tesvora::paper
