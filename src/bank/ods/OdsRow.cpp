#include "ods/OdsRow.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "CellAddress.h"
#include "common/XmlParser.h"
#include "ods/OdsNames.h"

namespace tesvora::bank {

namespace {

// Hands the events of row pieces to OdsRowCells, and each row's cells on when it ends; the root
// around the pieces is ignored.
class RowHandler final : public XmlHandler {
public:
    using RowEnd = std::function<void(std::vector<OdsRowCell>&)>;

    explicit RowHandler(RowEnd onRow = {})
        : m_onRow(std::move(onRow))
    {
    }

    void start(std::string_view name, const char** attributes) override
    {
        if (m_depth++ == 1)
            m_row.beginRow();
        else if (m_depth > 2)
            m_row.start(name, attributes);
    }
    void end(std::string_view name) override
    {
        if (--m_depth > 1)
            m_row.end(name);
        if (m_row.overBudget())
            return fail(m_row.budgetError());
        if (m_depth == 1 && m_onRow)
            m_onRow(m_row.cells());
    }
    void text(std::string_view data) override { m_row.text(data); }

    OdsRowCells m_row;

private:
    RowEnd m_onRow;
    int m_depth = 0;
};

} // namespace

int odsRepeatCount(const char** attributes, std::string_view name)
{
    const char* text = findAttribute(attributes, name);
    const long count = text != nullptr ? std::strtol(text, nullptr, 10) : 1;
    return count < 1 ? 1 : count > kMaxRows ? kMaxRows : int(count);
}

void OdsRowCells::beginRow()
{
    m_col = 0;
    m_cells.clear();
    m_budget = {};
}

bool OdsRowCells::start(std::string_view name, const char** attributes)
{
    if (m_cell.active()) {
        m_cell.start(name, attributes);
        return true;
    }
    const bool covered = name == kOdsCoveredCell;
    if (!covered && name != kOdsCell)
        return false;
    m_repeat = odsRepeatCount(attributes, kOdsColumnsRepeated);
    m_cell.begin(attributes, covered);
    return true;
}

void OdsRowCells::end(std::string_view name)
{
    if (m_cell.active() && !m_cell.end(name))
        return;
    if (name != kOdsCell && name != kOdsCoveredCell)
        return;
    std::string text = m_cell.finish();
    const int repeat = std::min(m_repeat, kMaxCols - m_col);
    if (!text.empty() && m_col < kMaxCols && m_budget.take(text.size(), size_t(repeat)))
        m_cells.push_back({ m_col + 1, repeat, std::move(text) });
    m_col = std::min(m_col + m_repeat, kMaxCols);
}

void OdsRowCells::text(std::string_view data)
{
    if (m_cell.active())
        m_cell.text(data);
}

Expected<void> parseOdsRow(const OdsRoot& root, std::string_view piece, std::vector<OdsRowCell>& cells)
{
    RowHandler handler;
    auto parsed = parseXml({ root.open, piece, root.close }, handler, "ods row");
    cells = std::move(handler.m_row.cells());
    return parsed;
}

} // namespace tesvora::bank

namespace tesvora::bank {

Expected<void> parseOdsRows(const OdsRoot& root, const std::vector<std::string_view>& rows,
    const std::function<void(std::vector<OdsRowCell>&)>& onRow)
{
    std::vector<std::string_view> pieces;
    pieces.reserve(rows.size() + 2);
    pieces.push_back(root.open);
    pieces.insert(pieces.end(), rows.begin(), rows.end());
    pieces.push_back(root.close);
    RowHandler handler(onRow);
    return parseXml(pieces, handler, "ods rows");
}

} // namespace tesvora::bank
