#pragma once

#include <optional>
#include <string_view>

// Scores of questions, kept in tenths of a point so that halves add up exactly.
namespace tesvora::bank {

// The highest score one question may carry, in tenths.
inline constexpr int kMaxScoreTenths = 100000;

// A score as the user writes it, in tenths: "2" → 20, "0.5" → 5, "12.0" → 120; nothing for a
// blank text, anything but digits with at most one decimal, zero, or above 10000 points.
std::optional<int> parseScore(std::string_view text);

// A score cell of the bank in tenths, white space and a trailing "分" allowed, rounded to a tenth
// ("1.25" → 13); nothing for a blank cell, text that is not a number, zero, or above 10000 points.
std::optional<int> scoreOfCell(std::string_view cell);

} // namespace tesvora::bank
