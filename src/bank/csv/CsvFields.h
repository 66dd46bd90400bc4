#pragma once

#include <string>
#include <string_view>

namespace tesvora::bank {

// Tab when the first lines of `text` (UTF-8) hold more tabs than commas outside quotes, else comma.
char sniffSeparator(std::string_view text);

// Reads the fields of csv text in UTF-8 one after another. RFC 4180: "" inside quotes is one quote,
// line breaks inside quotes belong to the cell, and a row ends at CR LF, LF or CR. Text after a
// closing quote is kept, as spreadsheets do. An unclosed quote runs to the end of the text.
class CsvFields {
public:
    CsvFields(std::string_view text, char separator)
        : m_text(text)
        , m_separator(separator)
    {
    }

    // Whether every byte of the text has been read; true at once for empty text.
    bool atEnd() const { return m_at >= m_text.size(); }

    // The next field's text into `cell` (replacing what it held), and whether the row goes on
    // after it: false after the field that ends a row or the text.
    bool next(std::string& cell);

private:
    void quotedPart(std::string& cell);

    std::string_view m_text;
    char m_separator;
    size_t m_at = 0;
};

} // namespace tesvora::bank
