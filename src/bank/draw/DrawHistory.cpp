#include "draw/DrawHistory.h"

namespace tesvora::bank {

const std::set<int>& DrawHistory::drawnRows(const std::string& bankPath, int sheetNumber) const
{
    static const std::set<int> kNone;
    const auto found = m_rows.find({ bankPath, sheetNumber });
    return found == m_rows.end() ? kNone : found->second;
}

void DrawHistory::remember(const std::string& bankPath, int sheetNumber, const std::vector<int>& rows)
{
    if (rows.empty())
        return;
    m_rows[{ bankPath, sheetNumber }].insert(rows.begin(), rows.end());
}

} // namespace tesvora::bank
