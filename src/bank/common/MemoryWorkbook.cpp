#include "common/MemoryWorkbook.h"

namespace tesvora::bank {

namespace {

// What loadSheet hands out: every read goes to the sheet the workbook holds.
class SharedSheet final : public Sheet {
public:
    explicit SharedSheet(std::shared_ptr<const Sheet> sheet)
        : m_sheet(std::move(sheet))
    {
    }

    const std::string& name() const override { return m_sheet->name(); }
    UsedRange usedRange() const override { return m_sheet->usedRange(); }
    std::string cellText(int row, int col) const override { return m_sheet->cellText(row, col); }
    void forEachCell(const std::function<void(int, int, const std::string&)>& visit) const override
    {
        m_sheet->forEachCell(visit);
    }
    std::optional<ReadError> damage() const override { return m_sheet->damage(); }
    Expected<std::vector<int>> rowsWithContent(int fromRow, int toRow, int lastCol) const override
    {
        return m_sheet->rowsWithContent(fromRow, toRow, lastCol);
    }

private:
    std::shared_ptr<const Sheet> m_sheet;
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
