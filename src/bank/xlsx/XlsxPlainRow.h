#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/TextBudget.h"
#include "xlsx/XlsxCells.h"

namespace tesvora::bank {

// The cells of one row, column and text, in the order the row holds them.
using XlsxRowCells = std::vector<std::pair<int, std::string>>;

// Reads one <row>…</row> element written the plain way spreadsheet programs write rows, without
// expat: cells of <v>, <f> and one-run inline strings, text needing no decoding, attributes
// plainly laid out whose prefixes are among `prefixes` (those the root declares). Gives false,
// with `cells` unspecified, for any other row (entities, comments, rich text, other elements,
// damage, or text past `budget`), which expat then parses; the cells are those expat would give.
// The cells' text is taken from `budget`, which is left as it was when the row is not plain, and
// left spent when the row passed it (expat's pass then stops at the row's first cell).
bool readPlainXlsxRow(std::string_view row, const std::vector<std::string>& prefixes, const XlsxContext& context,
    XlsxRowCells& cells, TextBudget& budget);

} // namespace tesvora::bank
