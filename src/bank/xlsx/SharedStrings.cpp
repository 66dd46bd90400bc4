#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "Readers.h"
#include "common/TagScanner.h"
#include "common/XmlParser.h"
#include "xlsx/SharedStrings.h"
#include "xlsx/XlsxParts.h"

namespace tesvora::bank {

namespace {

// Collects the text of <si> items: the runs' <t> joined, phonetic guides (<rPh>) left out.
class StringItemHandler final : public XmlHandler {
public:
    void start(std::string_view name, const char**) override
    {
        const std::string_view local = localName(name);
        if (local == "si") {
            current.clear();
        } else if (local == "t") {
            m_inText = true;
        } else if (local == "rPh") {
            ++m_phonetic;
        }
    }
    void end(std::string_view name) override
    {
        const std::string_view local = localName(name);
        if (local == "t") {
            m_inText = false;
        } else if (local == "rPh") {
            --m_phonetic;
        } else if (local == "si" && onItem) {
            onItem(decodeXlsxEscapes(current));
        }
    }
    void text(std::string_view data) override
    {
        if (m_inText && m_phonetic == 0)
            appendCapped(current, data, kMaxCellBytes);
    }

    std::string current;
    std::function<void(std::string)> onItem;

private:
    bool m_inText = false;
    int m_phonetic = 0;
};

// `text` cut at kMaxCellBytes, on a character's first byte, as expat's reading of the item cuts it.
std::string_view cutToCellCap(std::string_view text)
{
    if (text.size() <= kMaxCellBytes)
        return text;
    size_t keep = kMaxCellBytes;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep;
    return text.substr(0, keep);
}

// The end of the item starting at `at` when it is written the common way, <si><t>text</t></si>
// (the text not checked); npos otherwise.
size_t plainItemEnd(std::string_view text, size_t at)
{
    constexpr std::string_view kOpen = "<si><t>", kPreserve = "<si><t xml:space=\"preserve\">", kClose = "</t></si>";
    if (at >= text.size())
        return std::string_view::npos;
    const std::string_view rest = text.substr(at);
    const size_t open = rest.starts_with(kOpen) ? kOpen.size() : rest.starts_with(kPreserve) ? kPreserve.size() : 0;
    const size_t close = open == 0 ? std::string_view::npos : rest.find('<', open);
    if (close == std::string_view::npos || rest.substr(close, kClose.size()) != kClose)
        return std::string_view::npos;
    return at + close + kClose.size();
}

// The text of an item written the common way, <si><t>text</t></si>, when it needs no decoding
// beyond the _xHHHH_ escapes; nothing for any other item.
std::optional<std::string_view> plainItemText(std::string_view item)
{
    constexpr std::string_view kOpen = "<si><t>", kPreserve = "<si><t xml:space=\"preserve\">", kClose = "</t></si>";
    const size_t open = item.starts_with(kOpen) ? kOpen.size() : item.starts_with(kPreserve) ? kPreserve.size() : 0;
    if (open == 0 || !item.ends_with(kClose) || item.size() < open + kClose.size())
        return std::nullopt;
    const std::string_view text = item.substr(open, item.size() - open - kClose.size());
    if (text.find('<') != std::string_view::npos || !isPlainXmlText(text))
        return std::nullopt;
    return cutToCellCap(text);
}

} // namespace

Expected<SharedStrings> SharedStrings::parse(Bytes xml)
{
    SharedStrings strings;
    strings.m_text = std::move(xml);
    if (!strings.indexRaw()) {
        auto decoded = strings.decodeAll();
        if (!decoded)
            return tl::unexpected(decoded.error());
    }
    return strings;
}

// Finds each <si> with a quick tag scan, then lets expat check everything around them.
// False when the part holds anything the quick scan does not handle.
bool SharedStrings::indexRaw()
{
    const size_t root = xmlRootStart(m_text);
    if (root == std::string::npos)
        return false;
    TagScanner scanner(m_text, root);
    Tag tag;
    if (!scanner.next(tag) || tag.kind != Tag::Open || tag.name != "sst")
        return false;
    m_rootEnd = tag.end;
    std::vector<std::string_view> open { tag.name };
    size_t itemBegin = 0, firstItem = std::string::npos, afterItems = std::string::npos;
    for (size_t at = tag.end;; at = tag.end) {
        if (open.size() == 1) { // items written the common way are found without the tag scanner
            const size_t begin = m_text.view().find_first_not_of(" \t\r\n", at);
            const size_t end = plainItemEnd(m_text, begin);
            if (end != std::string::npos) {
                m_spans.push_back({ uint32_t(begin), uint32_t(end - begin) });
                firstItem = std::min(firstItem, begin);
                afterItems = tag.end = end;
                continue;
            }
            scanner = TagScanner(m_text, at);
        }
        if (!scanner.next(tag))
            break;
        if (tag.kind == Tag::Open) {
            if (open.size() == 1 && tag.name == "si")
                itemBegin = tag.begin;
            open.push_back(tag.name);
            if (open.size() > 64)
                return false;
        } else if (tag.kind == Tag::Close) {
            if (open.empty() || open.back() != tag.name)
                return false;
            open.pop_back();
        }
        const bool item = open.size() == 1 && tag.name == "si" && tag.kind != Tag::Open;
        if (item) {
            itemBegin = tag.kind == Tag::Empty ? tag.begin : itemBegin;
            m_spans.push_back({ uint32_t(itemBegin), uint32_t(tag.end - itemBegin) });
            firstItem = std::min(firstItem, itemBegin);
            afterItems = tag.end;
        }
        if (open.empty())
            break;
    }
    if (scanner.unusual() || !open.empty())
        return false;
    if (firstItem == std::string::npos)
        firstItem = afterItems = m_rootEnd;
    StringItemHandler outside;
    const std::string_view text = m_text;
    return bool(parseXml({ text.substr(0, firstItem), text.substr(afterItems) }, outside, "xlsx shared strings"));
}

Expected<void> SharedStrings::decodeAll()
{
    std::string decoded;
    m_spans.clear();
    StringItemHandler handler;
    handler.onItem = [&](std::string item) {
        if (decoded.size() + item.size() > kMaxInflatedBytes)
            return handler.fail({ ReadErrorCode::TooLarge, "xlsx shared strings: too much text" });
        m_spans.push_back({ uint32_t(decoded.size()), uint32_t(item.size()) });
        decoded += item;
    };
    auto parsed = parseXml(m_text, handler, "xlsx shared strings");
    if (!parsed)
        return parsed;
    m_text = Bytes(decoded);
    m_raw = false;
    return {};
}

Expected<std::string> SharedStrings::at(long long index) const
{
    if (index < 0 || size_t(index) >= m_spans.size())
        return std::string();
    const Span span = m_spans[size_t(index)];
    const std::string_view piece = std::string_view(m_text).substr(span.begin, span.length);
    if (!m_raw)
        return std::string(piece);
    if (const auto plain = plainItemText(piece))
        return decodeXlsxEscapes(*plain);
    return decodeItem(index, piece);
}

Expected<void> SharedStrings::assignTo(long long index, std::string& out) const
{
    if (index < 0 || size_t(index) >= m_spans.size()) {
        out.clear();
        return {};
    }
    const Span span = m_spans[size_t(index)];
    const std::string_view piece = std::string_view(m_text).substr(span.begin, span.length);
    if (!m_raw) {
        out.assign(piece);
        return {};
    }
    // A full read meets the same strings again and again: what a raw item holds is found once.
    if (m_plainOpen.empty())
        m_plainOpen.assign(m_spans.size(), kUnknown);
    uint8_t& open = m_plainOpen[size_t(index)];
    if (open == kUnknown) {
        const auto plain = plainItemText(piece);
        open = plain && plain->find("_x") == std::string_view::npos ? uint8_t(plain->data() - piece.data()) : kNotPlain;
    }
    if (open != kNotPlain) {
        out.assign(cutToCellCap(piece.substr(open, piece.size() - open - std::string_view("</t></si>").size())));
        return {};
    }
    auto text = at(index);
    if (!text)
        return tl::unexpected(text.error());
    out = std::move(*text);
    return {};
}

// Parses one item inside the part's root start tag, so that the prefixes it declares are bound.
Expected<std::string> SharedStrings::decodeItem(long long index, std::string_view item) const
{
    StringItemHandler handler;
    std::string text;
    handler.onItem = [&](std::string decoded) { text = std::move(decoded); };
    const std::string_view root = std::string_view(m_text).substr(0, m_rootEnd);
    auto parsed = parseXml({ root, item, "</sst>" }, handler, "xlsx shared string " + std::to_string(index));
    if (!parsed)
        return tl::unexpected(parsed.error());
    return text;
}

} // namespace tesvora::bank
