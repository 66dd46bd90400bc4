#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tesvora::bank {

// The rows already put on the paper, per bank file and sheet, so that no question comes twice
// into one paper. Kept by whoever composes the paper and cleared when a new paper starts.
class DrawHistory {
public:
    // The rows drawn from sheet `sheetNumber` of the bank at `bankPath` since the last clear;
    // an empty set when none were.
    const std::set<int>& drawnRows(const std::string& bankPath, int sheetNumber) const;

    // Adds `rows` to those drawn from sheet `sheetNumber` of the bank at `bankPath`.
    void remember(const std::string& bankPath, int sheetNumber, const std::vector<int>& rows);

    // Forgets every drawn row of every bank.
    void clear() { m_rows.clear(); }

private:
    std::map<std::pair<std::string, int>, std::set<int>> m_rows;
};

} // namespace tesvora::bank
