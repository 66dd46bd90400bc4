#include "draw/BoxNumber.h"

namespace tesvora::bank {

namespace {

// Gives the characters of a UTF-8 text one at a time with the full-width forms folded.
class FoldedReader {
public:
    explicit FoldedReader(std::string_view text)
        : m_text(text)
    {
    }

    // The next character: ASCII as it is, a full-width form (U+FF01..U+FF5E) as its ASCII twin,
    // U+3000 as a space, anything else outside ASCII as '\x7f', which no rule accepts; '\0' at the end.
    char next()
    {
        if (m_pos >= m_text.size())
            return '\0';
        if (static_cast<unsigned char>(m_text[m_pos]) < 0x80)
            return m_text[m_pos++];
        if (const unsigned codePoint = threeByteCodePoint(); codePoint >= 0xFF01 && codePoint <= 0xFF5E) {
            m_pos += 3;
            return static_cast<char>(codePoint - 0xFEE0);
        } else if (codePoint == 0x3000) {
            m_pos += 3;
            return ' ';
        }
        ++m_pos;
        return '\x7f';
    }

private:
    // The code point of a three-byte sequence at the current position; 0 when there is none.
    unsigned threeByteCodePoint() const
    {
        if (m_pos + 3 > m_text.size())
            return 0;
        const auto byte
            = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(m_text[m_pos + i])); };
        if ((byte(0) & 0xF0u) != 0xE0u || (byte(1) & 0xC0u) != 0x80u || (byte(2) & 0xC0u) != 0x80u)
            return 0;
        return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::int32_t textToInteger(std::string_view text)
{
    FoldedReader reader(text);
    char c = reader.next();
    while (isSpace(c))
        c = reader.next();
    const bool negative = c == '-';
    if (c == '+' || c == '-')
        c = reader.next();
    std::uint32_t value = 0;
    for (; c >= '0' && c <= '9'; c = reader.next())
        value = value * 10u + std::uint32_t(c - '0');
    // Unsigned arithmetic wraps modulo 2^32; the conversion to int32 keeps those 32 bits.
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

std::int32_t boxNumber(std::string_view text, std::int32_t whenEmpty)
{
    return text.empty() ? whenEmpty : textToInteger(text);
}

} // namespace tesvora::bank
