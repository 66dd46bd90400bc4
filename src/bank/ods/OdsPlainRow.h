#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ods/OdsRow.h"

namespace tesvora::bank {

// What the quick row reader needs of content.xml's root: every prefix it declares, and the one
// bound to LibreOffice's calcext namespace ("" when none is). Nothing declared (plain reading
// off) when the root is not plainly laid out or binds one namespace to two prefixes.
struct OdsPrefixes {
    std::vector<std::string> declared;
    std::string calcext;
};

// The prefixes the root start tag `root` declares.
OdsPrefixes odsPrefixes(std::string_view root);

// Reads one <table:table-row> element written the plain way LibreOffice writes rows, without
// expat: cells (plain or covered, repeated or not) that are empty or hold one paragraph of text
// needing no decoding, attributes plainly laid out with declared prefixes. Gives false, with
// `cells` unspecified, for any other row, which expat then parses; the cells are those expat
// would give. Needs the root's usual table, text and office prefixes (the quick index checks them).
bool readPlainOdsRow(std::string_view row, const OdsPrefixes& prefixes, std::vector<OdsRowCell>& cells);

} // namespace tesvora::bank
