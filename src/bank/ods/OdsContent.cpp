#include "ods/OdsContent.h"

#include "CellAddress.h"
#include "Limits.h"
#include "common/XmlParser.h"
#include "ods/OdsNames.h"
#include "ods/OdsRow.h"

namespace tesvora::bank {

namespace {

// Follows tables and rows; the cells of a row are OdsRowCells' job.
class ContentHandler final : public XmlHandler {
public:
    void start(std::string_view name, const char** attributes) override
    {
        if (m_row.inCell()) {
            m_row.start(name, attributes);
        } else if (name == kOdsTable) {
            if (sheets.size() == size_t(kMaxSheets))
                return fail({ ReadErrorCode::TooLarge, "ods: more than " + std::to_string(kMaxSheets) + " sheets" });
            const char* sheetName = findAttribute(attributes, kOdsTableName);
            sheets.push_back(std::make_unique<GridSheet>(sheetName ? sheetName : ""));
            m_rowNumber = 0;
        } else if (name == kOdsRow && !sheets.empty()) {
            m_rowRepeat = odsRepeatCount(attributes, kOdsRowsRepeated);
            m_row.beginRow();
        } else if (!sheets.empty()) {
            m_row.start(name, attributes); // begins a cell when it is one
        }
    }

    void end(std::string_view name) override
    {
        if (m_row.inCell() || name == kOdsCell || name == kOdsCoveredCell)
            m_row.end(name);
        else if (name == kOdsRow && !sheets.empty())
            endRow();
        if (m_row.overBudget())
            fail(m_row.budgetError());
    }

    void text(std::string_view data) override { m_row.text(data); }

    std::vector<std::unique_ptr<GridSheet>> sheets;

private:
    // Writes each of the row's cells as one text shared by all its repeats, once the sheet's caps
    // are known to hold for them; empty repeats cost nothing.
    void endRow()
    {
        const int rows = std::min(m_rowRepeat, kMaxRows - m_rowNumber);
        for (OdsRowCell& cell : m_row.cells()) {
            if ((m_cells += size_t(cell.repeat) * size_t(rows)) > kMaxSheetCells)
                return fail({ ReadErrorCode::TooLarge, "ods: more than " + std::to_string(kMaxSheetCells) + " cells" });
            if (!sheets.back()->fill(m_rowNumber + 1, rows, cell.col, cell.repeat, std::move(cell.text)))
                return fail(sheets.back()->budgetError("ods sheet"));
        }
        m_rowNumber = std::min(m_rowNumber + m_rowRepeat, kMaxRows);
    }

    OdsRowCells m_row;
    int m_rowNumber = 0;
    int m_rowRepeat = 1;
    size_t m_cells = 0;
};

} // namespace

Expected<std::vector<std::unique_ptr<GridSheet>>> parseOdsContent(std::string_view xml)
{
    ContentHandler handler;
    auto parsed = parseXml(xml, handler, "ods content");
    if (!parsed)
        return tl::unexpected(parsed.error());
    return std::move(handler.sheets);
}

} // namespace tesvora::bank
