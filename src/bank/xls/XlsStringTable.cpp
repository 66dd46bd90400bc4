#include "xls/XlsStringTable.h"

#include <optional>

#include "xls/XlsRecords.h"
#include "xls/XlsText.h"

namespace tesvora::bank::xls {

namespace {

// The bytes of a string that lies whole in `segment` from `at`, and its characters' width;
// nothing when it reaches past the segment (then it is read across CONTINUE records).
std::optional<std::pair<std::string_view, bool>> stringInSegment(std::string_view segment, size_t at, size_t& end)
{
    if (at + 3 > segment.size())
        return std::nullopt;
    const size_t count = u16(segment, at);
    const uint8_t options = uint8_t(segment[at + 2]);
    size_t head = 3, tail = 0;
    if (options & 0x08)
        tail += size_t(u16(segment, at + head)) * 4, head += 2;
    if (options & 0x04)
        tail += u32(segment, at + head), head += 4;
    const size_t chars = count * ((options & 1) ? 2 : 1);
    if (at + head > segment.size() || segment.size() - at - head < chars + tail)
        return std::nullopt;
    end = at + head + chars + tail;
    return std::pair { segment.substr(at + head, chars), bool(options & 1) };
}

} // namespace

void SharedStrings::index(std::vector<std::string_view> segments)
{
    m_segments = std::move(segments);
    m_strings.clear();
    TextCursor cursor(m_segments);
    uint32_t counts = 0;
    if (!cursor.read(4, counts) || !cursor.read(4, counts))
        return;
    while (!cursor.atEnd()) {
        // The strings lying whole in this segment, then one that crosses into the next.
        const size_t segment = cursor.segment();
        size_t at = cursor.at(), end = 0;
        while (const auto whole = stringInSegment(m_segments[segment], at, end)) {
            // A UTF-16 unit takes at most three bytes in UTF-8, a Latin-1 byte two.
            const uint32_t bound = uint32_t(u16(m_segments[segment], at)) * (whole->second ? 3 : 2);
            m_strings.push_back({ uint32_t(segment), uint16_t(at), bound });
            at = end;
        }
        cursor = TextCursor(m_segments, segment, at);
        if (cursor.atEnd())
            break;
        Position crossing { uint32_t(cursor.segment()), uint16_t(cursor.at()), 0 };
        uint32_t length = 0;
        TextCursor peek = cursor;
        if (!peek.read(2, length) || !readUnicodeString(cursor, false, nullptr))
            break; // cut short by the end of the table
        crossing.bound = length * 3; // its width may change at the CONTINUE record
        m_strings.push_back(crossing);
    }
}

void SharedStrings::appendText(size_t index, std::string& out) const
{
    const Position& position = m_strings[index];
    size_t end = 0;
    if (auto whole = stringInSegment(m_segments[position.segment], position.at, end)) {
        appendUtf8(whole->first, whole->second, out);
        return;
    }
    std::u16string units;
    TextCursor cursor(m_segments, position.segment, position.at);
    readUnicodeString(cursor, false, &units);
    appendUtf8(units, out);
}

std::string SharedStrings::text(size_t index) const
{
    std::string out;
    appendText(index, out);
    return out;
}

void StringCache::appendText(const SharedStrings& strings, size_t index, std::string& out)
{
    if (m_spans.size() != strings.size())
        m_spans.assign(strings.size(), Span {});
    Span& span = m_spans[index];
    if (span.at == kNotYet && m_text.size() < kNotYet) {
        const size_t at = m_text.size();
        strings.appendText(index, m_text);
        span = { uint32_t(at), uint32_t(m_text.size() - at) };
    }
    if (span.at == kNotYet)
        strings.appendText(index, out); // past 4 GB of text, which no stream holds
    else
        out.append(m_text, span.at, span.size);
}

} // namespace tesvora::bank::xls
