#include "csv/CsvLengths.h"

#include <cstring>
#include <string>

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

namespace tesvora::bank {

namespace {

// The UTF-8 length of the one character `text` holds; 0 when it holds none, several, or a
// replacement for bytes ICU could not decode.
uint8_t lengthOfOne(std::u16string_view text)
{
    if (text.empty())
        return 0;
    size_t at = 0;
    UChar32 c;
    U16_NEXT(text.data(), at, text.size(), c);
    if (at != text.size() || c == 0xFFFD || c == 0x1A || U_IS_SURROGATE(c))
        return 0;
    return uint8_t(c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4);
}

} // namespace

const DecodedLengths* DecodedLengths::of(const char* charset)
{
    static const DecodedLengths gb18030("GB18030");
    static const DecodedLengths western("windows-1252");
    const DecodedLengths* table = std::strcmp(charset, "GB18030") == 0 ? &gb18030
        : std::strcmp(charset, "windows-1252") == 0                    ? &western
                                                                       : nullptr;
    return table && table->m_ready ? table : nullptr;
}

DecodedLengths::DecodedLengths(const char* charset)
{
    for (int b = 0; b < 0x80; ++b)
        m_single[b] = 1;
    const bool gb18030 = std::strcmp(charset, "GB18030") == 0;
    std::string sequences;
    if (gb18030) {
        // Two-byte characters: a lead byte 81-FE and a trail byte 40-FE but 7F.
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            m_single[lead] = kLead;
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail != 0x7F)
                    sequences += { char(lead), char(trail) };
            }
        }
        m_pairs.assign(65536, 0);
    } else {
        for (int b = 0x80; b < 256; ++b)
            sequences.push_back(char(b));
    }
    m_ready = fill(charset, sequences, gb18030 ? 2 : 1);
}

// Decodes every sequence at once, each followed by a line feed that ICU always gives back as
// itself, and keeps the length of each one that is one whole character.
bool DecodedLengths::fill(const char* charset, std::string_view sequences, size_t width)
{
    std::string source;
    for (size_t i = 0; i < sequences.size(); i += width)
        source.append(sequences.substr(i, width)).push_back('\n');
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset, &status);
    std::u16string text(source.size() * 2, u'\0');
    const int32_t length
        = ucnv_toUChars(converter, text.data(), int32_t(text.size()), source.data(), int32_t(source.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status))
        return false;
    text.resize(size_t(length));
    size_t at = 0;
    for (size_t i = 0; i < sequences.size(); i += width) {
        const size_t end = text.find(u'\n', at);
        if (end == std::u16string::npos)
            return false;
        const uint8_t utf8 = lengthOfOne(std::u16string_view(text).substr(at, end - at));
        const auto first = uint8_t(sequences[i]);
        if (width == 1)
            m_single[first] = utf8;
        else
            m_pairs[first * 256 + uint8_t(sequences[i + 1])] = utf8;
        at = end + 1;
    }
    return at == text.size();
}

std::optional<size_t> DecodedLengths::utf8Bytes(std::string_view bytes) const
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t length = 0;
    for (size_t i = 0; i < n;) {
        const uint8_t single = m_single[b[i]];
        if (single != kLead) {
            if (single == 0)
                return std::nullopt;
            length += single, ++i;
            continue;
        }
        const uint8_t pair = i + 1 < n ? m_pairs[b[i] * 256 + b[i + 1]] : 0;
        if (pair == 0)
            return std::nullopt;
        length += pair, i += 2;
    }
    return length;
}

} // namespace tesvora::bank
