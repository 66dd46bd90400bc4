#pragma once

#include <string>

#include "draw/Generator.h"

namespace tesvora::cli {

// What a press of sheet `sheetNumber` would use, as JSON: {"sheet", "headingRow", "headingRowFound",
// "mode": "roles"|"positions", "columns": {"question": "C", "options": ["E", …] or {"oneCell": "E"},
// "answer", "type", "analysis", "number", "score", "difficulty", "chapter"}, "questions"} with the
// roles the sheet lacks left out, and "summary", the line the window shows.
std::string layoutJson(int sheetNumber, const bank::LayoutReport& report);

} // namespace tesvora::cli
