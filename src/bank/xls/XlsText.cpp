#include "xls/XlsText.h"

#include "xls/XlsRecords.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace tesvora::bank::xls {

namespace {

// ICU's name for a code page number as BIFF5's CODEPAGE record gives it.
std::vector<std::string> charsetNames(int codePage)
{
    switch (codePage) {
    case 0:
    case 1200: // UTF-16 belongs to BIFF8, whose strings say their own width
    case 0x8001: // "ANSI" as old Excel writes it
        return { "windows-1252" };
    case 367:
        return { "US-ASCII" };
    case 10000:
    case 0x8000:
        return { "macintosh" };
    }
    const std::string number = std::to_string(codePage);
    return { "windows-" + number, "cp" + number, "ibm-" + number, "windows-1252" };
}

} // namespace

CodePage::CodePage(int codePage)
{
    for (const std::string& name : charsetNames(codePage)) {
        UErrorCode status = U_ZERO_ERROR;
        m_converter = ucnv_open(name.c_str(), &status);
        if (U_SUCCESS(status) && m_converter)
            return;
        ucnv_close(m_converter);
        m_converter = nullptr;
    }
}

bool CodePage::exists(int codePage)
{
    const std::vector<std::string> names = charsetNames(codePage);
    // The last name of a number's list is the fallback, which says nothing of the number.
    const size_t own = names.size() > 1 ? names.size() - 1 : names.size();
    for (size_t i = 0; i < own; ++i) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(names[i].c_str(), &status);
        ucnv_close(converter);
        if (U_SUCCESS(status) && converter)
            return true;
    }
    return false;
}

bool isGbk(const std::vector<std::string_view>& texts)
{
    UErrorCode status = U_ZERO_ERROR;
    // Checked against GB18030, which holds GBK: ICU's GBK gives bytes no GBK text holds (0xFF) a
    // private-use character instead of refusing them.
    UConverter* gbk = ucnv_open("GB18030", &status);
    ucnv_setToUCallBack(gbk, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::u16string units;
    for (const std::string_view text : texts) {
        units.resize(text.size() + 1);
        ucnv_reset(gbk);
        ucnv_toUChars(gbk, units.data(), int32_t(units.size()), text.data(), int32_t(text.size()), &status);
        if (U_FAILURE(status))
            break;
    }
    ucnv_close(gbk);
    return U_SUCCESS(status);
}

CodePage::~CodePage()
{
    ucnv_close(m_converter);
}

std::string CodePage::toUtf8(std::string_view bytes) const
{
    if (bytes.empty() || !m_converter)
        return {};
    // One byte gives at most one UTF-16 unit in the single- and double-byte code pages of Excel.
    std::u16string units(bytes.size() * 2, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(m_converter);
    const int32_t length
        = ucnv_toUChars(m_converter, units.data(), int32_t(units.size()), bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return {};
    units.resize(size_t(length));
    return utf16ToUtf8(units);
}

void appendUtf8(std::u16string_view units, std::string& out)
{
    appendUtf8(std::string_view(reinterpret_cast<const char*>(units.data()), units.size() * 2), true, out);
}

namespace {

// One UTF-16 unit below U+D800 or above U+DFFF as UTF-8 at `out`; gives the end.
inline uint8_t* putUnit(uint32_t c, uint8_t* out)
{
    if (c < 0x80) {
        *out++ = uint8_t(c);
    } else if (c < 0x800) {
        *out++ = uint8_t(0xC0 | c >> 6);
        *out++ = uint8_t(0x80 | (c & 0x3F));
    } else {
        *out++ = uint8_t(0xE0 | c >> 12);
        *out++ = uint8_t(0x80 | (c >> 6 & 0x3F));
        *out++ = uint8_t(0x80 | (c & 0x3F));
    }
    return out;
}

// UTF-16LE units as UTF-8 at `out`, a lone surrogate as U+FFFD; gives the end.
uint8_t* putUtf16(const uint8_t* in, size_t count, uint8_t* out)
{
    const auto unit = [in](size_t i) { return uint32_t(in[2 * i] | in[2 * i + 1] << 8); };
    for (size_t i = 0; i < count; ++i) {
        UChar32 c = UChar32(unit(i));
        if (!U_IS_SURROGATE(c)) {
            out = putUnit(uint32_t(c), out);
            continue;
        }
        if (U16_IS_LEAD(c) && i + 1 < count && U16_IS_TRAIL(unit(i + 1)))
            c = U16_GET_SUPPLEMENTARY(c, unit(++i));
        else
            c = 0xFFFD;
        size_t written = 0;
        U8_APPEND_UNSAFE(out, written, c);
        out += written;
    }
    return out;
}

} // namespace

void appendUtf8(std::string_view chars, bool wide, std::string& out)
{
    // Straight from the record's bytes, with ICU's inline macros for the rare surrogates: a call
    // to u_strToUTF8 per cell costs more than the text, and this is most of a full read's work.
    const size_t count = wide ? chars.size() / 2 : chars.size();
    const size_t old = out.size();
    out.resize(old + count * 3); // a UTF-16 unit gives at most three bytes of UTF-8
    auto* begin = reinterpret_cast<uint8_t*>(out.data() + old);
    const auto* in = reinterpret_cast<const uint8_t*>(chars.data());
    uint8_t* end = begin;
    if (wide) {
        end = putUtf16(in, count, begin);
    } else {
        for (size_t i = 0; i < count; ++i)
            end = putUnit(in[i], end);
    }
    out.resize(old + size_t(end - begin));
}

std::string utf16ToUtf8(std::u16string_view units)
{
    std::string out;
    appendUtf8(units, out);
    return out;
}

void appendUnits(std::string_view bytes, bool wide, std::u16string& out)
{
    static_assert(std::endian::native == std::endian::little, "UTF-16LE is copied as it is");
    const size_t old = out.size();
    if (wide) {
        out.resize(old + bytes.size() / 2);
        std::memcpy(out.data() + old, bytes.data(), bytes.size() / 2 * 2);
        return;
    }
    out.resize(old + bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        out[old + i] = char16_t(uint8_t(bytes[i]));
}

bool TextCursor::atEnd()
{
    while (m_segment < m_segments.size() && left() == 0)
        ++m_segment, m_at = 0;
    return m_segment >= m_segments.size();
}

bool TextCursor::read(size_t size, uint32_t& value)
{
    value = 0;
    for (size_t i = 0; i < size; ++i) {
        if (atEnd())
            return false;
        value |= uint32_t(uint8_t(m_segments[m_segment][m_at++])) << (8 * i);
    }
    return true;
}

bool TextCursor::skip(uint64_t size)
{
    while (size > 0) {
        if (atEnd())
            return false;
        const size_t step = size_t(std::min<uint64_t>(size, left()));
        m_at += step, size -= step;
    }
    return true;
}

bool TextCursor::chars(uint32_t count, bool wide, std::u16string* out)
{
    while (count > 0) {
        if (left() == 0) {
            // The characters go on in the next segment, after a byte giving their width again.
            uint32_t options = 0;
            if (m_segment + 1 >= m_segments.size())
                return false;
            ++m_segment, m_at = 0;
            if (!read(1, options))
                return false;
            wide = options & 1;
            continue;
        }
        const std::string_view bytes = m_segments[m_segment].substr(m_at);
        const size_t take = std::min<size_t>(count, wide ? bytes.size() / 2 : bytes.size());
        if (take == 0)
            return false; // half a character
        if (out)
            appendUnits(bytes.substr(0, wide ? take * 2 : take), wide, *out);
        m_at += wide ? take * 2 : take;
        count -= uint32_t(take);
    }
    return true;
}

bool readUnicodeString(TextCursor& cursor, bool byteCount, std::u16string* out)
{
    uint32_t count = 0, options = 0, runs = 0, extension = 0;
    if (!cursor.read(byteCount ? 1 : 2, count) || !cursor.read(1, options))
        return false;
    if ((options & 0x08) && !cursor.read(2, runs))
        return false;
    if ((options & 0x04) && !cursor.read(4, extension))
        return false;
    // Runs of formatting (4 bytes each) and the phonetic extension follow the characters.
    return cursor.chars(count, options & 1, out) && cursor.skip(uint64_t(runs) * 4 + extension);
}

std::string recordText(std::string_view data, size_t at, bool byteCount, bool biff8, const CodePage& codePage)
{
    if (at >= data.size())
        return {};
    if (!biff8) {
        const size_t count = byteCount ? uint8_t(data[at]) : u16(data, at);
        return codePage.toUtf8(data.substr(std::min(data.size(), at + (byteCount ? 1 : 2)), count));
    }
    const std::string_view segment = data.substr(at);
    TextCursor cursor(std::span(&segment, 1));
    std::u16string units;
    readUnicodeString(cursor, byteCount, &units);
    return utf16ToUtf8(units);
}

} // namespace tesvora::bank::xls
