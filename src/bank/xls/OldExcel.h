#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tesvora::bank {

// Which Excel 2.x–4.0 file `head` (the first 8 bytes or more of a file) starts, as in
// "Excel 3.0 (BIFF3) worksheet": those versions wrote a bare record stream that opens with a BOF
// record, not a compound file. Nothing for any other content, shorter heads included.
std::optional<std::string> oldExcelFormat(std::string_view head);

} // namespace tesvora::bank
