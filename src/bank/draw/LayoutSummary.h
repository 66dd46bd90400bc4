#pragma once

#include <string>
#include <vector>

#include "draw/BankLayout.h"
#include "draw/Generator.h"

namespace tesvora::bank {

// The column of each role a press fills from, as `layout` places them; by positions, the columns
// the classic template gives (1 number, 2 label, 3 question, 4..11 options before the answer).
QuestionModel effectiveModel(const BankLayout& layout);

// Spreadsheet names of `columns` for people: "E–J" for a run, "C、E、F" otherwise; "" for none.
std::string columnList(const std::vector<int>& columns);

// One line that says what a press will use, e.g. "第1行为表头：题干 C列，选项 E–J列，答案 D列，
// 题型 B列；可抽 497 题", or why nothing can be drawn.
std::string layoutSummary(const LayoutReport& report);

} // namespace tesvora::bank
