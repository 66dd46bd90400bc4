#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct UConverter;

// The texts of BIFF records: BIFF8's UTF-16 strings, stored with one byte per character when
// every character fits, and BIFF5's 8-bit strings in the workbook's code page.
namespace tesvora::bank::xls {

// Turns 8-bit text into UTF-8 through ICU's converter for a Windows code page.
class CodePage {
public:
    // The converter for `codePage` (936, 10000 for Mac Roman, …); windows-1252 for one ICU lacks.
    explicit CodePage(int codePage);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // Whether ICU gave a converter at all; not when its data is missing.
    bool isOpen() const { return m_converter != nullptr; }

    // `bytes` as UTF-8, undecodable bytes as U+FFFD; "" when the converter is not open.
    std::string toUtf8(std::string_view bytes) const;

    // Whether `codePage` names a code page a converter exists for (0 and "ANSI" meaning windows-1252).
    static bool exists(int codePage);

private:
    UConverter* m_converter = nullptr;
};

// Whether every text of `texts` is well-formed GBK (ASCII among it); true for none.
bool isGbk(const std::vector<std::string_view>& texts);

// UTF-16 code units as UTF-8; a lone surrogate gives U+FFFD.
std::string utf16ToUtf8(std::u16string_view units);
// The same, appended to `out`.
void appendUtf8(std::u16string_view units, std::string& out);
// Characters as a BIFF8 string stores them, two bytes each (`wide`) or one, appended to `out` as UTF-8.
void appendUtf8(std::string_view chars, bool wide, std::string& out);

// Appends `bytes` as UTF-16 units: two bytes each (`wide`), or one byte each zero-extended.
void appendUnits(std::string_view bytes, bool wide, std::u16string& out);

// Reads the data of a record and of the CONTINUE records after it (the segments) as one run of
// bytes, except where a string's characters cross into the next segment: there a new byte gives
// the width of the characters that follow.
class TextCursor {
public:
    explicit TextCursor(std::span<const std::string_view> segments, size_t segment = 0, size_t at = 0)
        : m_segments(segments)
        , m_segment(segment)
        , m_at(at)
    {
    }

    // Whether no byte is left in any segment.
    bool atEnd();
    // Little-endian integers of 1 to 4 bytes; false when the data ends first.
    bool read(size_t size, uint32_t& value);
    bool skip(uint64_t size);
    // `count` characters, one byte (`wide` false) or two each, appended to `out` unless it is null;
    // false when the data ends first (the characters read so far stay in `out`).
    bool chars(uint32_t count, bool wide, std::u16string* out);

    size_t segment() const { return m_segment; }
    size_t at() const { return m_at; }

private:
    size_t left() const { return m_segment < m_segments.size() ? m_segments[m_segment].size() - m_at : 0; }

    std::span<const std::string_view> m_segments;
    size_t m_segment;
    size_t m_at;
};

// A BIFF8 string at the cursor: character count (one byte when `byteCount`, else two), option
// byte, run and extension sizes when the option byte says so, characters, runs and extension.
// False when the data ends inside it; `out` then holds the characters read.
bool readUnicodeString(TextCursor& cursor, bool byteCount, std::u16string* out);

// The text starting at `at` in `data` as UTF-8: a BIFF8 string as above, or in BIFF5 a count
// and that many bytes in `codePage`. A text claiming more than the data holds gives what is there.
std::string recordText(std::string_view data, size_t at, bool byteCount, bool biff8, const CodePage& codePage);

} // namespace tesvora::bank::xls
