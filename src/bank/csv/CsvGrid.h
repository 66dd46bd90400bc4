#pragma once

#include <string>

#include "common/GridSheet.h"

namespace tesvora::bank {

// Every cell of csv `bytes` held in memory, the text decoded whole and then parsed: the plain
// reading that the sheet openCsv() gives must match cell for cell. Tests and the csv fuzzer hold
// one against the other. The same errors as openCsv().
Expected<GridSheet> readCsvWhole(std::string bytes);

} // namespace tesvora::bank
