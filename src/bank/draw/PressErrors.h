#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/Generator.h"

// The errors a press stops with, each with the sentence that tells the user what is wrong and
// what to do. Used by the generator only.
namespace tesvora::bank::press {

// No bank file has been chosen.
tl::unexpected<PressError> noBank();

// The bank at `path` cannot be read; `reason` is the reader's own sentence.
tl::unexpected<PressError> cannotOpen(const std::string& path, const std::string& reason);

// Sheet `number` names none of `sheetNames`.
tl::unexpected<PressError> noSuchSheet(std::int32_t number, const std::vector<std::string>& sheetNames);

// Heading row `row` lies outside rows 1..lastRow of sheet `sheetName` (lastRow 0: an empty sheet).
tl::unexpected<PressError> headingRowOutside(std::int32_t row, const std::string& sheetName, int lastRow);

// No heading of row `row` of sheet `sheetName` holds 正确答案.
tl::unexpected<PressError> noAnswerHeading(std::int32_t row, const std::string& sheetName);

} // namespace tesvora::bank::press
