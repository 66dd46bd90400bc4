#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ReadError.h"
#include "Sheet.h"
#include "common/XmlParser.h"

namespace tesvora::bank {

// Where one <row> element lies in the sheet XML.
struct XlsxRowSpan {
    int row;
    uint32_t begin;
    uint32_t end;
    int firstCol; // the first column holding a value; 0 when none does
};

// What a quick pass over a worksheet part finds: its rows, sorted by number, and the used range.
struct XlsxSheetIndex {
    std::vector<XlsxRowSpan> rows;
    UsedRange range;
    size_t rootEnd = 0; // just past the root's start tag, whose namespaces every row is parsed in
    std::string rootClose; // the root's end tag
    std::vector<std::string> prefixes; // the namespace prefixes the root declares
    size_t dataBegin = 0; // just past <sheetData>
    size_t dataEnd = 0; // at </sheetData>
    bool ascending = true; // the rows stand in the part in ascending order, no number twice
    bool numbered = true; // every row says its number (r), so rows may be parsed apart from the others
};

// The index of an ordinary worksheet part; nothing when it holds anything the quick pass
// does not handle (prefixed element names, a DOCTYPE, comments or CDATA among the rows, damage),
// which calls for a full parse. Prefixed attributes (x14ac:dyDescent) are ordinary.
std::optional<XlsxSheetIndex> indexXlsxSheet(std::string_view xml);

// Parses `piece` of the part `xml` (whole elements from inside the root) with `handler`, inside
// the part's own prolog and root start tag so that every prefix the root declares is bound.
// `what` names the piece in error details.
Expected<void> parseInRoot(std::string_view xml, const XlsxSheetIndex& index, std::string_view piece,
    XmlHandler& handler, std::string_view what);

// Lets expat check the part without its rows (the XML declaration, root, DOCTYPE refusal
// and what follows the rows); Corrupt when that is bad.
Expected<void> checkOutsideSheetData(std::string_view xml, const XlsxSheetIndex& index);

} // namespace tesvora::bank
