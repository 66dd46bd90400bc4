/*
 * Sizes csv fields and records where each row starts in one pass, without copying any field.
 * indexCsv() drives a FieldScanner, which splits at quotes, separators and line ends exactly as
 * CsvFields does, and hands each field's UTF-8 size to CsvCaps. A field whose size cannot be told
 * ends indexing with an empty result, so the caller can decode the text whole and index it again.
 */
#include "csv/CsvIndex.h"

#include <cstring>
#include <string>

#include "Limits.h"
#include "csv/CsvLengths.h"

namespace tesvora::bank {

std::optional<ReadError> CsvCaps::take(int row, int col, size_t bytes)
{
    if (row > kMaxRows || col > kMaxCols)
        return ReadError { ReadErrorCode::TooLarge,
            "csv: more than " + std::to_string(kMaxRows) + " rows or " + std::to_string(kMaxCols) + " columns" };
    if (bytes > kMaxCellBytes)
        return ReadError { ReadErrorCode::TooLarge, "csv: a cell over " + std::to_string(kMaxCellBytes) + " bytes" };
    // Only fields with text count as cells: the row "a,,b" adds two, though its empty field still
    // passes the row, column and budget checks.
    if (bytes > 0 && ++m_cells > kMaxSheetCells)
        return ReadError { ReadErrorCode::TooLarge, "csv: more than " + std::to_string(kMaxSheetCells) + " cells" };
    if (!m_budget.take(bytes))
        return m_budget.error("csv");
    return std::nullopt;
}

namespace {

// Finds the fields of csv bytes as CsvFields reads them, sizing each one's text in UTF-8
// without copying or decoding it.
class FieldScanner {
public:
    FieldScanner(std::string_view text, char separator, const DecodedLengths* lengths)
        : m_text(text)
        , m_separator(separator)
        , m_lengths(lengths)
    {
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    // next() steps one past the end when the text ends without a line break, so the position is
    // clamped.
    size_t at() const { return std::min(m_at, m_text.size()); }

    // Passes the next field, adding its text's UTF-8 bytes to `bytes` (nothing when a piece of it
    // cannot be sized); whether the row goes on after it.
    bool next(std::optional<size_t>& bytes)
    {
        // This must split fields exactly as CsvFields::next() does, or row starts and sizes would
        // disagree with the cells CsvSheet later reads.
        if (m_at < m_text.size() && m_text[m_at] == '"')
            quotedPart(bytes);
        size_t end = m_at;
        while (end < m_text.size() && m_text[end] != m_separator && m_text[end] != '\n' && m_text[end] != '\r')
            ++end;
        add(bytes, m_at, end);
        m_at = end;
        const char stop = m_at < m_text.size() ? m_text[m_at] : '\n';
        // CR LF is passed as one break; a lone CR or LF as one byte.
        m_at += stop == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n' ? 2 : 1;
        return stop == m_separator;
    }

private:
    void quotedPart(std::optional<size_t>& bytes)
    {
        ++m_at;
        for (;;) {
            const void* found = std::memchr(m_text.data() + m_at, '"', m_text.size() - m_at);
            // An unclosed quote runs to the end of the text; m_at then lands one past the end,
            // which is why the test below uses >=.
            const size_t quote = found ? size_t(static_cast<const char*>(found) - m_text.data()) : m_text.size();
            add(bytes, m_at, quote);
            m_at = quote + 1;
            if (m_at >= m_text.size() || m_text[m_at] != '"')
                return;
            // The second quote of a pair is sized alone, so "" counts as one quote's length.
            add(bytes, m_at, m_at + 1); // "" stands for one quote
            ++m_at;
        }
    }

    void add(std::optional<size_t>& bytes, size_t from, size_t to) const
    {
        // Once a piece cannot be sized the field stays unsized; empty pieces add nothing.
        if (!bytes || from >= to)
            return;
        const std::string_view piece = m_text.substr(from, to - from);
        // With no table the bytes are UTF-8 and count as themselves.
        const std::optional<size_t> size = m_lengths ? m_lengths->utf8Bytes(piece) : piece.size();
        bytes = size ? std::optional(*bytes + *size) : std::nullopt;
    }

    std::string_view m_text;
    char m_separator;
    const DecodedLengths* m_lengths;
    size_t m_at = 0;
};

} // namespace

Expected<std::optional<CsvIndex>> indexCsv(std::string_view text, char separator, const DecodedLengths* lengths)
{
    CsvIndex index;
    CsvCaps caps;
    FieldScanner fields(text, separator, lengths);
    for (int row = 1, col = 1; !fields.atEnd();) {
        if (col == 1) {
            // A row's start is taken at its first field; its first column with text is 0 until one
            // is found.
            index.starts.push_back(fields.at());
            index.firstCols.push_back(0);
        }
        std::optional<size_t> bytes = 0;
        const bool more = fields.next(bytes);
        // An empty result, not an error: the caller decodes the text whole and tries again.
        if (!bytes)
            return std::nullopt;
        if (auto error = caps.take(row, col, *bytes))
            return tl::unexpected(*error);
        if (*bytes > 0) {
            index.range.include(row, col);
            // Only the first field with text sets the row's first column.
            if (index.firstCols.back() == 0)
                index.firstCols.back() = col;
        }
        if (more) {
            ++col;
        } else {
            ++row;
            col = 1;
        }
    }
    // The closing entry makes row r span starts[r - 1] to starts[r]; empty text leaves just {0}
    // and no rows.
    index.starts.push_back(text.size());
    return index;
}

} // namespace tesvora::bank
