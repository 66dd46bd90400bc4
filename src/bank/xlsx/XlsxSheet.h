#pragma once

#include <memory>
#include <string>

#include "Limits.h"
#include "Sheet.h"
#include "common/Bytes.h"
#include "xlsx/XlsxCells.h"

namespace tesvora::bank {

// The worksheet part `xml` as a Sheet named `name`. Ordinary sheets keep the XML and parse
// only the rows asked for; unusual ones are parsed in full. Corrupt for bad XML.
Expected<std::unique_ptr<Sheet>> loadXlsxSheet(std::string name, Bytes xml, std::shared_ptr<const XlsxContext> context);

// `sheet` read under another tab name, sharing it: for workbooks whose tabs name one part.
std::unique_ptr<Sheet> renameXlsxSheet(std::shared_ptr<const Sheet> sheet, std::string name);

} // namespace tesvora::bank
