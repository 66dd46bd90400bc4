#include "draw/AnswerLetters.h"

#include "draw/ColumnRoles.h"
#include "draw/OptionText.h"

#include <algorithm>
#include <array>

namespace tesvora::bank {

namespace {

constexpr std::array<std::string_view, 9> kSeparators = { ",", "，", "、", ";", "；", "/", "|", " ", "\u3000" };

// The 0-based letter `c` stands for, in the case `lowerCase` says; -1 for any other character.
int letterIndex(char c, bool lowerCase)
{
    const char first = lowerCase ? 'a' : 'A';
    return c >= first && c < first + kMaxOptions ? c - first : -1;
}

// The length of the run of separators at the start of `text`; 0 when it starts with none.
std::size_t separatorRun(std::string_view text)
{
    std::size_t length = 0;
    for (bool found = true; found;) {
        found = false;
        for (std::string_view separator : kSeparators) {
            if (text.substr(length).starts_with(separator)) {
                length += separator.size();
                found = true;
                break;
            }
        }
    }
    return length;
}

} // namespace

std::optional<AnswerLetters> readAnswerLetters(std::string_view answer)
{
    const std::string_view text = trimmedCell(answer);
    if (text.empty())
        return std::nullopt;
    AnswerLetters letters;
    letters.lowerCase = text[0] >= 'a' && text[0] <= 'z';
    for (std::size_t at = 0; at < text.size();) {
        const int option = letterIndex(text[at], letters.lowerCase);
        const bool repeated
            = std::find(letters.options.begin(), letters.options.end(), option) != letters.options.end();
        if (option < 0 || repeated)
            return std::nullopt;
        letters.options.push_back(option);
        const std::size_t separator = separatorRun(text.substr(at + 1));
        if (letters.options.size() == 1)
            letters.separator = text.substr(at + 1, separator);
        at += 1 + separator;
    }
    return letters;
}

std::string writeAnswerLetters(const AnswerLetters& letters)
{
    std::vector<int> options = letters.options;
    std::sort(options.begin(), options.end());
    std::string text;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (i > 0)
            text += letters.separator;
        const char letter = optionLetter(options[i]);
        text += letters.lowerCase ? char(letter - 'A' + 'a') : letter;
    }
    return text;
}

} // namespace tesvora::bank
