#include "common/MemoryWorkbook.h"

namespace tesvora::bank {

namespace {

// What loadSheet hands out: every read goes through the held sheet's typed reads, and the
// damage they report is kept for this view to give.
class SharedSheet final : public Sheet {
public:
    explicit SharedSheet(std::shared_ptr<const Sheet> sheet)
        : m_sheet(std::move(sheet))
    {
    }

    const std::string& name() const override { return m_sheet->name(); }
    UsedRange usedRange() const override { return m_sheet->usedRange(); }
    Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const override
    {
        return m_sheet->rowsWithContent(fromRow, toRow, lastCol);
    }

protected:
    std::string cellText(int row, int col) const override
    {
        auto text = m_sheet->cell(row, col);
        if (text)
            return std::move(*text);
        keep(text.error());
        return {};
    }
    void visitCells(const CellVisitor& visit) const override
    {
        if (auto visited = m_sheet->forEachCell(visit); !visited)
            keep(visited.error());
    }
    std::optional<ReadError> damage() const override { return m_damage; }

private:
    void keep(const ReadError& error) const
    {
        if (!m_damage)
            m_damage = error;
    }

    std::shared_ptr<const Sheet> m_sheet;
    mutable std::optional<ReadError> m_damage;
};

} // namespace

MemoryWorkbook::MemoryWorkbook(std::vector<std::unique_ptr<Sheet>> sheets)
{
    for (std::unique_ptr<Sheet>& sheet : sheets) {
        m_names.push_back(sheet->name());
        m_sheets.push_back(std::move(sheet));
    }
}

Expected<std::unique_ptr<Sheet>> MemoryWorkbook::loadSheet(int index)
{
    if (index < 0 || size_t(index) >= m_sheets.size())
        return readError(ReadErrorCode::NoSuchSheet,
            "sheet index " + std::to_string(index) + " of " + std::to_string(m_sheets.size()));
    return std::make_unique<SharedSheet>(m_sheets[size_t(index)]);
}

} // namespace tesvora::bank
