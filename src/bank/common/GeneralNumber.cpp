#include "common/GeneralNumber.h"

#include <cstddef>

namespace tesvora::bank {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits from `at` on; returns where they stop.
size_t skipDigits(std::string_view text, size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

} // namespace

bool isGeneralNumberText(std::string_view text)
{
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t intEnd = skipDigits(text, sign);
    const size_t intDigits = intEnd - sign;
    if (intDigits == 0 || (intDigits > 1 && text[sign] == '0'))
        return false; // no integer part ("-", ".5") or a leading zero ("007")
    const bool zeroInt = text[sign] == '0';
    if (intEnd == text.size()) // a whole number: %.15G keeps up to 15 digits, "-0" loses its sign
        return intDigits <= 15 && !(zeroInt && sign);
    if (text[intEnd] != '.')
        return false;
    const size_t fracEnd = skipDigits(text, intEnd + 1);
    const size_t fracDigits = fracEnd - intEnd - 1;
    if (fracEnd != text.size() || fracDigits == 0 || text.back() == '0')
        return false; // something after the digits, "1." or a trailing zero General drops
    if (!zeroInt) // every digit counts; 15 fit a double both ways
        return intDigits + fracDigits <= 15;
    size_t zeros = 0; // after the point, before the first significant digit (there is one: no trailing 0)
    while (text[intEnd + 1 + zeros] == '0')
        ++zeros;
    // 0.0001 still prints as a decimal, 0.00001 as 1E-05.
    return zeros <= 3 && fracDigits - zeros <= 15;
}

} // namespace tesvora::bank
