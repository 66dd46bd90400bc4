#pragma once

#include <optional>
#include <string>

#include "Workbook.h"

namespace tesvora::cli {

// The workbook as JSON text, {"sheets": [{"name", "firstRow", "lastRow", "firstCol", "lastCol",
// "cells": {"A1": text}}]} indented by two, every non-empty cell in row order; only sheet
// `sheetNumber` (1-based) when given. Written in one pass, so its time grows with the cells alone.
// A sheet that cannot be read or turns out damaged, or a number naming no sheet, gives its error.
bank::Expected<std::string> cellsJson(bank::Workbook& workbook, std::optional<int> sheetNumber);

} // namespace tesvora::cli
