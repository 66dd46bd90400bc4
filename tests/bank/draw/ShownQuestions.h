#pragma once

// Reads questions back from the paper's text, independently of how the generator lays them out,
// so tests can check which option texts an answer names.

#include "PaperLines.h"
#include "PaperText.h"

#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesvora::bank::test {

// One question as the paper shows it: its first line after the number, each further line before
// the answer with the letter it writes (0 for none) and its text, and the answer.
struct ShownQuestion {
    std::string stem;
    std::vector<std::pair<char, std::string>> options;
    std::string answer;
};

// The letter an option line writes (half- or full-width, bracketed or not, then a separator or
// space) and the text after it; letter 0 and the whole line when it writes none.
inline std::pair<char, std::string> splitMarker(std::string_view line)
{
    static const std::regex marker(R"(^(?:\(|（)?([A-J]|\xEF\xBC[\xA1-\xAA])(?:\)|）|\.|．|、|:|：| ) *(.*)$)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(line.begin(), line.end(), match, marker))
        return { 0, std::string(line) };
    const std::string letter = match[1].str();
    return { letter.size() == 1 ? letter[0] : char('A' + (letter[2] - '\xA1')), match[2].str() };
}

// The questions of `paper` in order; lines above the first question are left out.
inline std::vector<ShownQuestion> shownQuestions(std::string_view paper)
{
    std::vector<ShownQuestion> questions;
    bool answered = false;
    for (const std::string_view line : tesvora::paper::splitLines(paper)) {
        if (const std::string_view number = tesvora::paper::questionNumber(line); !number.empty()) {
            questions.push_back(
                { std::string(line.substr(number.size() + tesvora::paper::kNumberEnd.size())), {}, {} });
            answered = false;
        } else if (questions.empty() || tesvora::paper::isSectionHeading(line)) {
            continue;
        } else if (line.starts_with(tesvora::paper::kAnswerMarker)) {
            questions.back().answer = line.substr(tesvora::paper::kAnswerMarker.size());
            answered = true;
        } else if (!answered && !line.empty()) {
            questions.back().options.push_back(splitMarker(line));
        }
    }
    return questions;
}

// The option texts the answer of `question` names by the letters the paper shows; where no option
// line writes a letter, the options count A, B, C… in their order.
inline std::multiset<std::string> namedTexts(const ShownQuestion& question)
{
    bool lettered = false;
    for (const auto& option : question.options)
        lettered = lettered || option.first != 0;
    std::multiset<std::string> texts;
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        const auto& [letter, text] = question.options[i];
        const char shown = lettered ? letter : char('A' + i);
        const bool named = shown != 0
            && (question.answer.find(shown) != std::string::npos
                || question.answer.find(char(shown - 'A' + 'a')) != std::string::npos);
        if (named)
            texts.insert(text);
    }
    return texts;
}

// The option texts of `question`, without their letters, in no particular order.
inline std::multiset<std::string> optionTexts(const ShownQuestion& question)
{
    std::multiset<std::string> texts;
    for (const auto& option : question.options)
        texts.insert(option.second);
    return texts;
}

} // namespace tesvora::bank::test
