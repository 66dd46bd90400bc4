#pragma once

#include <string_view>

namespace tesvora::bank {

// Whether formatNumber(*parseNumber(text)) would give `text` itself: a plain decimal ("42", "-0.5",
// "0.0012") of at most 15 significant digits, no exponent, no leading or trailing zero a General
// cell drops, no sign on zero, no more than three zeros after the point before the first digit.
// False (the slow path then decides) for anything else, empty text among it. Lets a full read of a
// sheet skip parsing and printing the numbers spreadsheet programs already wrote the short way.
bool isGeneralNumberText(std::string_view text);

} // namespace tesvora::bank
