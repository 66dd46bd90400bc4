#include "draw/OptionText.h"

#include "draw/ColumnRoles.h"

#include <array>
#include <optional>

namespace tesvora::bank {

namespace {

constexpr std::array<std::string_view, 5> kBlanks = { " ", "\t", "\r", "\n", "\u00a0" };
constexpr std::string_view kIdeographicSpace = "\u3000";
constexpr std::array<std::string_view, 7> kSeparators = { ".", "．", "、", ":", "：", ")", "）" };
constexpr std::array<std::string_view, 2> kOpenBrackets = { "(", "（" };
constexpr std::array<std::string_view, 2> kCloseBrackets = { ")", "）" };

// The length of the blank `text` starts with (or ends with, `atEnd`); 0 when none.
std::size_t blankAt(std::string_view text, bool atEnd)
{
    auto matches = [&](std::string_view blank) { return atEnd ? text.ends_with(blank) : text.starts_with(blank); };
    for (std::string_view blank : kBlanks) {
        if (matches(blank))
            return blank.size();
    }
    return matches(kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

// The full-width form of the upper-case Latin `letter` in UTF-8 ("Ａ" for 'A').
std::string fullWidthLetter(char letter)
{
    return { char(0xEF), char(0xBC), char(0xA1 + (letter - 'A')) };
}

// The length of `letter` at the start of `text`, half- or full-width; 0 when it is not there.
std::size_t letterAt(std::string_view text, char letter)
{
    if (!text.empty() && text[0] == letter)
        return 1;
    const std::string fullWidth = fullWidthLetter(letter);
    return text.starts_with(fullWidth) ? fullWidth.size() : 0;
}

template <std::size_t N> std::size_t oneOfAt(std::string_view text, const std::array<std::string_view, N>& words)
{
    for (std::string_view word : words) {
        if (text.starts_with(word))
            return word.size();
    }
    return 0;
}

// The length of the marker of `letter` at the start of `text` ("B.", "B、", "(B)"), where a space
// after the bare letter counts only when `spaceCounts`; nothing when there is none.
std::optional<std::size_t> markerAt(std::string_view text, char letter, bool spaceCounts)
{
    const std::size_t open = oneOfAt(text, kOpenBrackets);
    const std::size_t length = letterAt(text.substr(open), letter);
    if (length == 0)
        return std::nullopt;
    const std::string_view rest = text.substr(open + length);
    const std::size_t separator = open > 0 ? oneOfAt(rest, kCloseBrackets) : oneOfAt(rest, kSeparators);
    if (separator > 0)
        return open + length + separator;
    if (open == 0 && spaceCounts && blankAt(rest, false) > 0)
        return open + length;
    return std::nullopt;
}

bool isLatinLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Where the marker of `letter` starts at or after `from`; npos when there is none.
std::size_t findMarker(std::string_view text, char letter, std::size_t from)
{
    for (std::size_t at = from; at < text.size(); ++at) {
        if (at > 0 && isLatinLetterOrDigit(text[at - 1]))
            continue;
        if (markerAt(text.substr(at), letter, false))
            return at;
    }
    return std::string_view::npos;
}

} // namespace

std::string_view trimmedCell(std::string_view text)
{
    while (const std::size_t blank = blankAt(text, false))
        text.remove_prefix(blank);
    while (const std::size_t blank = blankAt(text, true))
        text.remove_suffix(blank);
    return text;
}

bool hasOwnLetter(std::string_view text, char letter)
{
    return markerAt(text, letter, true).has_value();
}

std::string_view withoutOwnLetter(std::string_view text, char letter)
{
    const auto marker = markerAt(text, letter, true);
    return trimmedCell(marker ? text.substr(*marker) : text);
}

std::string reletteredOption(std::string_view text, char letter, char newLetter)
{
    if (!markerAt(text, letter, true))
        return std::string(text);
    const std::size_t open = oneOfAt(text, kOpenBrackets);
    const std::size_t length = letterAt(text.substr(open), letter);
    // The letter is written in the width the bank used: one byte, or the three of a full-width form.
    const std::string replacement = length == 1 ? std::string(1, newLetter) : fullWidthLetter(newLetter);
    return std::string(text.substr(0, open)) + replacement + std::string(text.substr(open + length));
}

std::vector<std::string> splitOptionsCell(std::string_view text)
{
    text = trimmedCell(text);
    if (text.empty())
        return {};
    std::vector<std::size_t> starts = { 0 };
    std::size_t from = findMarker(text, 'A', 0);
    for (int option = 1; option < kMaxOptions && from != std::string_view::npos; ++option) {
        from = findMarker(text, optionLetter(option), from + 1);
        if (from != std::string_view::npos)
            starts.push_back(from);
    }
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        pieces.emplace_back(trimmedCell(text.substr(starts[i], end - starts[i])));
    }
    return pieces;
}

} // namespace tesvora::bank
