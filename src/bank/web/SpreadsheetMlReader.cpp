#include <charconv>
#include <cstdint>
#include <cstring>

#include "Readers.h"
#include "common/GridSheet.h"
#include "common/MemoryWorkbook.h"
#include "common/XmlParser.h"
#include "web/SpreadsheetMlCell.h"
#include "web/WebText.h"

namespace tesvora::bank {

namespace {

constexpr std::string_view kNs = "urn:schemas-microsoft-com:office:spreadsheet|";

// Where each element sits: Workbook > Worksheet > Table > Row > Cell > Data. A <Data> deeper down,
// as in a cell's <Comment>, is not the cell's value.
enum Depth { kWorkbook = 1, kWorksheet, kTable, kRow, kCell, kData };

// An ss: attribute (`qualified` is its namespaced name); generators that leave out the prefix are read too.
const char* ssAttribute(const char** attributes, std::string_view qualified)
{
    if (const char* value = findAttribute(attributes, qualified))
        return value;
    return findAttribute(attributes, localName(qualified));
}

const std::string kWorkbookName = std::string(kNs) + "Workbook";
const std::string kIndex = std::string(kNs) + "Index";
const std::string kName = std::string(kNs) + "Name";
const std::string kType = std::string(kNs) + "Type";
const std::string kSpan = std::string(kNs) + "Span";
const std::string kMergeAcross = std::string(kNs) + "MergeAcross";

// Past every row and column cap, and far from overflowing when a position and a span are added.
constexpr std::int64_t kPastEveryCap = std::int64_t(1) << 40;

// A 1-based ss:Index or a count such as ss:MergeAcross; nothing for text that is none. 64 bits on
// every system, as `long` is 32 bits on Windows.
std::optional<std::int64_t> whole(const char* text)
{
    std::int64_t value = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error == std::errc::result_out_of_range)
        return kPastEveryCap; // so it is reported as too large
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Builds the sheets of an Excel 2003 XML workbook. Rows and cells without ss:Index follow the one
// before; a cell's ss:MergeAcross moves the next cell past the merged ones, whose slots stay empty.
class WorkbookHandler final : public XmlHandler {
public:
    void start(std::string_view name, const char** attributes) override
    {
        ++m_depth;
        if (m_depth == kWorkbook && name != kWorkbookName)
            return fail({ ReadErrorCode::Unsupported, "xml that is not an Excel 2003 XML workbook" });
        if (m_dataFrom > 0 || !name.starts_with(kNs))
            return;
        const std::string_view local = name.substr(kNs.size());
        if (m_depth == kWorksheet && local == "Worksheet")
            startSheet(attributes);
        else if (m_depth == kRow && local == "Row" && m_sheet)
            startRow(attributes);
        else if (m_depth == kCell && local == "Cell" && m_sheet)
            startCell(attributes);
        else if (m_depth == kData && local == "Data" && m_cellOpen) {
            m_dataFrom = m_depth;
            const char* type = ssAttribute(attributes, kType);
            m_type = type ? type : "String";
            m_data.clear();
        }
    }

    void end(std::string_view) override
    {
        const int depth = m_depth--;
        if (depth == m_dataFrom)
            m_dataFrom = 0;
        else if (depth == kCell && m_cellOpen)
            endCell();
        else if (depth == kWorksheet && m_sheet)
            m_sheets.push_back(std::move(m_sheet));
    }

    void text(std::string_view data) override
    {
        if (m_dataFrom > 0)
            appendCapped(m_data, data, kMaxCellBytes);
    }

    std::vector<std::unique_ptr<Sheet>> takeSheets() { return std::move(m_sheets); }

private:
    void startSheet(const char** attributes)
    {
        if (m_sheets.size() >= size_t(kMaxSheets))
            return fail(
                { ReadErrorCode::TooLarge, "xml workbook: more than " + std::to_string(kMaxSheets) + " sheets" });
        const char* name = ssAttribute(attributes, kName);
        m_sheet = std::make_unique<GridSheet>(
            name && *name ? std::string(name) : "Sheet" + std::to_string(m_sheets.size() + 1));
        m_nextRow = 1;
        m_cells = 0;
    }

    void startRow(const char** attributes)
    {
        auto row = position(ssAttribute(attributes, kIndex), m_nextRow, kMaxRows, "row");
        if (!row)
            return fail(row.error());
        const std::int64_t span = spanOf(ssAttribute(attributes, kSpan));
        m_row = int(*row);
        m_nextRow = *row + 1 + span;
        m_nextCol = 1;
    }

    void startCell(const char** attributes)
    {
        auto col = position(ssAttribute(attributes, kIndex), m_nextCol, kMaxCols, "column");
        if (!col)
            return fail(col.error());
        m_col = int(*col);
        m_nextCol = *col + 1 + spanOf(ssAttribute(attributes, kMergeAcross));
        m_cellOpen = true;
        m_type.clear();
        m_data.clear();
    }

    void endCell()
    {
        m_cellOpen = false;
        if (m_type.empty())
            return; // no <Data>: an empty or merely formatted cell
        std::string text = spreadsheetMlCellText(m_type, std::move(m_data));
        m_data.clear();
        if (text.empty())
            return;
        if (++m_cells > kMaxSheetCells)
            return fail({ ReadErrorCode::TooLarge,
                "xml workbook: a sheet of more than " + std::to_string(kMaxSheetCells) + " non-empty cells" });
        if (!m_sheet->set(m_row, m_col, std::move(text)))
            return fail(m_sheet->budgetError("xml workbook"));
    }

    // The row or column an element names by its ss:Index, else `next`. Corrupt for an index that is
    // no positive number, TooLarge past `cap`.
    Expected<std::int64_t> position(const char* index, std::int64_t next, std::int64_t cap, const char* what) const
    {
        std::int64_t at = next;
        if (index) {
            const std::optional<std::int64_t> value = whole(index);
            if (!value || *value < 1)
                return readError(ReadErrorCode::Corrupt,
                    std::string("xml workbook: ss:Index \"") + index + "\" is no " + what + " number");
            at = *value;
        }
        if (at > cap)
            return readError(ReadErrorCode::TooLarge,
                std::string("xml workbook: ") + what + " " + std::to_string(at) + " is past the last, "
                    + std::to_string(cap));
        return at;
    }

    // ss:Span or ss:MergeAcross: how many more rows or columns the element takes; 0 when absent or bad.
    static std::int64_t spanOf(const char* text)
    {
        const std::optional<std::int64_t> value = text ? whole(text) : std::nullopt;
        return value && *value > 0 ? std::min(*value, kPastEveryCap) : 0;
    }

    int m_depth = 0;
    int m_dataFrom = 0;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
    std::unique_ptr<GridSheet> m_sheet;
    std::int64_t m_nextRow = 1;
    std::int64_t m_nextCol = 1;
    int m_row = 0;
    int m_col = 0;
    bool m_cellOpen = false;
    std::string m_type;
    std::string m_data;
    size_t m_cells = 0;
};

} // namespace

Expected<std::unique_ptr<Workbook>> openSpreadsheetMl(std::string bytes)
{
    try {
        const std::string xml = xmlToReadableEncoding(std::move(bytes));
        WorkbookHandler handler;
        if (auto parsed = parseXml(xml, handler, "xml workbook"); !parsed)
            return tl::unexpected(parsed.error());
        std::vector<std::unique_ptr<Sheet>> sheets = handler.takeSheets();
        if (sheets.empty())
            return readError(ReadErrorCode::Corrupt, "xml workbook without a Worksheet");
        return std::make_unique<MemoryWorkbook>(std::move(sheets));
    } catch (const std::exception& error) { // out of memory on a hostile file
        return readError(ReadErrorCode::TooLarge, std::string("xml workbook: ") + error.what());
    }
}

} // namespace tesvora::bank
