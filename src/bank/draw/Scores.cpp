#include "draw/Scores.h"

#include "draw/OptionText.h"

#include <cstdint>

namespace tesvora::bank {

namespace {

constexpr std::string_view kPoints = "分";

// Digits, then optionally "." and at least one digit: the value in hundredths, rounded from any
// further decimals, when it is within kMaxScoreTenths and `decimals` places or fewer follow the
// point; nothing otherwise.
std::optional<std::int64_t> hundredths(std::string_view text, std::size_t decimals)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view {} : text.substr(point + 1);
    constexpr std::string_view kDigits = "0123456789";
    const bool digitsOnly = whole.find_first_not_of(kDigits) == std::string_view::npos
        && part.find_first_not_of(kDigits) == std::string_view::npos;
    if (whole.empty() || !digitsOnly || (point != std::string_view::npos && part.empty()) || part.size() > decimals
        || whole.size() > 6)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : whole)
        value = value * 10 + (c - '0');
    const int first = part.size() > 0 ? part[0] - '0' : 0;
    const int second = part.size() > 1 ? part[1] - '0' : 0;
    const bool roundUp = part.size() > 2 && part[2] >= '5';
    return value * 100 + first * 10 + second + (roundUp ? 1 : 0);
}

// Hundredths as tenths, half a tenth rounded up; nothing for zero and past the highest score.
std::optional<int> tenths(std::optional<std::int64_t> value)
{
    if (!value)
        return std::nullopt;
    const std::int64_t rounded = (*value + 5) / 10;
    if (rounded <= 0 || rounded > kMaxScoreTenths)
        return std::nullopt;
    return int(rounded);
}

} // namespace

std::optional<int> parseScore(std::string_view text)
{
    return tenths(hundredths(text, 1));
}

std::optional<int> scoreOfCell(std::string_view cell)
{
    std::string_view text = trimmedCell(cell);
    if (text.ends_with(kPoints))
        text = trimmedCell(text.substr(0, text.size() - kPoints.size()));
    return tenths(hundredths(text, 15));
}

} // namespace tesvora::bank
