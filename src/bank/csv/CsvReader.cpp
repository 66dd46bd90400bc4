#include "Readers.h"

#include <fstream>

#include "Limits.h"
#include "Utf8Path.h"
#include "common/FileOpen.h"
#include "common/GridSheet.h"
#include "common/MemoryWorkbook.h"
#include "csv/CsvEncoding.h"

namespace tesvora::bank {

namespace {

// Tab when the first lines hold more tabs than commas outside quotes, else comma.
char sniffSeparator(std::string_view text)
{
    size_t commas = 0, tabs = 0, lines = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size() && i < 65536 && lines < 5; ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == '\t')
            ++tabs;
        else if (!quoted && c == '\n')
            ++lines;
    }
    return tabs > commas ? '\t' : ',';
}

// RFC 4180 fields: "" inside quotes is one quote, line breaks inside quotes belong to the cell,
// and a row ends at CR LF, LF or CR. Text after a closing quote is kept, as spreadsheets do.
class CsvParser {
public:
    CsvParser(std::string_view text, char separator)
        : m_text(text)
        , m_separator(separator)
    {
    }

    Expected<GridSheet> parse()
    {
        GridSheet sheet("Sheet1");
        int row = 1, col = 1;
        size_t cells = 0;
        while (m_at < m_text.size()) {
            if (row > kMaxRows || col > kMaxCols)
                return readError(ReadErrorCode::TooLarge,
                    "csv: more than " + std::to_string(kMaxRows) + " rows or " + std::to_string(kMaxCols) + " columns");
            auto cell = field();
            if (!cell)
                return tl::unexpected(cell.error());
            if (!cell->empty() && ++cells > kMaxSheetCells)
                return readError(
                    ReadErrorCode::TooLarge, "csv: more than " + std::to_string(kMaxSheetCells) + " cells");
            if (!sheet.set(row, col, std::move(*cell)))
                return tl::unexpected(sheet.budgetError("csv"));
            const char end = m_at < m_text.size() ? m_text[m_at] : '\n';
            m_at += end == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n' ? 2 : 1;
            if (end == m_separator) {
                ++col;
            } else {
                ++row;
                col = 1;
            }
        }
        return sheet;
    }

private:
    // One field, leaving m_at on the separator or line end after it (or at the end of the text).
    // Runs of plain text are copied whole rather than byte by byte.
    Expected<std::string> field()
    {
        std::string cell;
        if (m_at < m_text.size() && m_text[m_at] == '"')
            quotedPart(cell);
        size_t end = m_at;
        while (end < m_text.size() && m_text[end] != m_separator && m_text[end] != '\n' && m_text[end] != '\r')
            ++end;
        cell.append(m_text.substr(m_at, end - m_at));
        m_at = end;
        if (cell.size() > kMaxCellBytes)
            return readError(ReadErrorCode::TooLarge, "csv: a cell over " + std::to_string(kMaxCellBytes) + " bytes");
        return cell;
    }

    // The quoted start of a field, from its opening quote to its closing one or the end of the text.
    void quotedPart(std::string& cell)
    {
        ++m_at;
        while (cell.size() <= kMaxCellBytes) {
            const size_t quote = m_text.find('"', m_at);
            cell.append(m_text.substr(m_at, quote - m_at));
            if (quote == std::string_view::npos) {
                m_at = m_text.size();
                return;
            }
            m_at = quote + 1;
            if (m_at == m_text.size() || m_text[m_at] != '"')
                return;
            cell.push_back('"'); // "" stands for one quote
            ++m_at;
        }
    }

    std::string_view m_text;
    char m_separator;
    size_t m_at = 0;
};

} // namespace

Expected<std::unique_ptr<Workbook>> openCsv(std::string bytes)
{
    auto text = decodeCsv(std::move(bytes));
    if (!text)
        return tl::unexpected(text.error());
    auto sheet = CsvParser(*text, sniffSeparator(*text)).parse();
    if (!sheet)
        return tl::unexpected(sheet.error());
    std::vector<std::unique_ptr<Sheet>> sheets;
    sheets.push_back(std::make_unique<GridSheet>(std::move(*sheet)));
    return std::make_unique<MemoryWorkbook>(std::move(sheets));
}

Expected<std::unique_ptr<Workbook>> openCsvFile(const std::filesystem::path& path, size_t maxBytes)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return readError(ReadErrorCode::Unreadable, utf8FromPath(path) + ": " + error.message());
    if (size > maxBytes)
        return readError(ReadErrorCode::TooLarge,
            utf8FromPath(path) + ": " + std::to_string(size) + " bytes of csv text, over " + std::to_string(maxBytes));
    auto in = openForReading(path);
    if (!in)
        return tl::unexpected(in.error());
    std::string bytes(size_t(size), '\0');
    if (!in->read(bytes.data(), std::streamsize(bytes.size())))
        return readError(ReadErrorCode::Unreadable, utf8FromPath(path));
    return openCsv(std::move(bytes));
}

} // namespace tesvora::bank
