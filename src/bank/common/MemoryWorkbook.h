#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Workbook.h"

namespace tesvora::bank {

// A workbook whose sheets were all made when it was opened and are kept in memory:
// csv, xls and ods read whole, or ods sheets that parse their rows on demand.
class MemoryWorkbook final : public Workbook {
public:
    // A workbook of `sheets` in tab order; null entries are not allowed.
    explicit MemoryWorkbook(std::vector<std::unique_ptr<Sheet>> sheets);

    const std::vector<std::string>& sheetNames() const override { return m_names; }

    // Sheet `index` (0-based), sharing the held sheet rather than copying it;
    // NoSuchSheet when `index` names none.
    Expected<std::unique_ptr<Sheet>> loadSheet(int index) override;

private:
    std::vector<std::shared_ptr<const Sheet>> m_sheets;
    std::vector<std::string> m_names;
};

} // namespace tesvora::bank
