#include "xls/XlsStringTable.h"

#include "xls/XlsText.h"

namespace tesvora::bank::xls {

void SharedStrings::index(std::vector<std::string_view> segments)
{
    m_segments = std::move(segments);
    m_strings.clear();
    TextCursor cursor(m_segments);
    uint32_t counts = 0;
    if (!cursor.read(4, counts) || !cursor.read(4, counts))
        return;
    while (!cursor.atEnd()) {
        const Position position { uint32_t(cursor.segment()), uint16_t(cursor.at()), false };
        uint32_t length = 0;
        TextCursor peek = cursor;
        if (!peek.read(2, length) || !readUnicodeString(cursor, false, nullptr))
            break;
        m_strings.push_back(position);
        m_strings.back().empty = length == 0;
    }
}

std::string SharedStrings::text(size_t index) const
{
    const Position& position = m_strings[index];
    TextCursor cursor(m_segments, position.segment, position.at);
    std::u16string units;
    readUnicodeString(cursor, false, &units);
    return utf16ToUtf8(units);
}

} // namespace tesvora::bank::xls
