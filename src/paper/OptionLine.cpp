#include "OptionLine.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>

namespace tesvora::paper {

namespace {

constexpr std::array<std::string_view, 7> kSeparators = { ".", "．", "、", ":", "：", ")", "）" };
constexpr std::array<std::string_view, 2> kOpenBrackets = { "(", "（" };
constexpr std::array<std::string_view, 2> kCloseBrackets = { ")", "）" };
constexpr std::array<std::string_view, 3> kBlanks = { " ", "\t", "\u3000" };
constexpr int kLetters = 10; // A to J, as many options as a bank row holds

// A Latin letter's width in ems of the body size, taken on the wide side.
constexpr double kNarrowEms = 0.6;

template <std::size_t N> std::size_t oneOfAt(std::string_view text, const std::array<std::string_view, N>& words)
{
    for (std::string_view word : words) {
        if (text.starts_with(word))
            return word.size();
    }
    return 0;
}

// The letter `text` starts with, half- or full-width, and its length; nothing when it starts with none.
std::optional<std::pair<int, std::size_t>> letterAt(std::string_view text)
{
    if (!text.empty() && text[0] >= 'A' && text[0] < 'A' + kLetters)
        return std::pair { text[0] - 'A', std::size_t(1) };
    // Full-width Ａ is EF BC A1.
    if (text.size() >= 3 && text[0] == char(0xEF) && text[1] == char(0xBC)) {
        const int letter = static_cast<unsigned char>(text[2]) - 0xA1;
        if (letter >= 0 && letter < kLetters)
            return std::pair { letter, std::size_t(3) };
    }
    return std::nullopt;
}

// How many characters of `text` are wide or full-width; with `all`, how many characters there are.
int countCharacters(std::string_view text, bool all)
{
    int count = 0;
    for (std::int32_t at = 0; at < std::int32_t(text.size());) {
        UChar32 c = 0;
        U8_NEXT(text.data(), at, std::int32_t(text.size()), c);
        const auto width = static_cast<UEastAsianWidth>(u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH));
        count += all || width == U_EA_WIDE || width == U_EA_FULLWIDTH;
    }
    return count;
}

int wideCharacters(std::string_view text)
{
    return countCharacters(text, false);
}

int characters(std::string_view text)
{
    return countCharacters(text, true);
}

} // namespace

std::optional<int> optionLetter(std::string_view line)
{
    const std::size_t open = oneOfAt(line, kOpenBrackets);
    const auto letter = letterAt(line.substr(open));
    if (!letter)
        return std::nullopt;
    const std::string_view rest = line.substr(open + letter->second);
    if (open > 0)
        return oneOfAt(rest, kCloseBrackets) > 0 ? std::optional(letter->first) : std::nullopt;
    if (oneOfAt(rest, kSeparators) > 0 || oneOfAt(rest, kBlanks) > 0)
        return letter->first;
    return std::nullopt;
}

double textWidthEms(std::string_view text)
{
    const int wide = wideCharacters(text);
    return wide + (characters(text) - wide) * kNarrowEms;
}

int textColumns(std::string_view text)
{
    return characters(text) + wideCharacters(text);
}

} // namespace tesvora::paper
