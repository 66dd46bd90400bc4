#pragma once

#include <optional>
#include <ostream>

#include "Workbook.h"

namespace tesvora::cli {

// Writes the workbook to `out` as JSON text, {"sheets": [{"name", "firstRow", "lastRow", "firstCol",
// "lastCol", "cells": {"A1": text}}]} indented by two, every non-empty cell in row order; only sheet
// `sheetNumber` (1-based) when given. Written as the cells are read, a buffer at a time, so its
// memory does not grow with what it writes. A sheet that cannot be read or turns out damaged, or a
// number naming no sheet, gives its error; what was written before it stays written.
bank::Expected<void> writeCellsJson(std::ostream& out, bank::Workbook& workbook, std::optional<int> sheetNumber);

} // namespace tesvora::cli
