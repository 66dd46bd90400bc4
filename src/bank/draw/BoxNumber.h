#pragma once

#include <cstdint>
#include <string_view>

namespace tesvora::bank {

// The whole number a setting box's UTF-8 text stands for, as a C-style conversion reads it:
// full-width forms (U+FF01..U+FF5E) and the ideographic space count as their ASCII twins, leading
// white space is skipped, one "+" or "-" may follow, then decimal digits up to the first other
// character, accumulated modulo 2^32 and signed at the end. 0 when no digit follows.
std::int32_t textToInteger(std::string_view text);

// textToInteger(text), except that an empty text gives `whenEmpty`.
std::int32_t boxNumber(std::string_view text, std::int32_t whenEmpty);

} // namespace tesvora::bank
