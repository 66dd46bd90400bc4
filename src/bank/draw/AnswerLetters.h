#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesvora::bank {

// The option letters an answer names and how the bank spelled them.
struct AnswerLetters {
    std::vector<int> options; // 0-based letters (0 = A), as written
    std::string separator; // what stood between the first two letters: "" for "AC", "," for "A,C", "、"…
    bool lowerCase = false; // written "ac"
};

// The letters of `answer` when, trimmed, it is nothing but option letters A–J (all upper- or all
// lower-case), each once, with nothing or separators (, ， 、 ; ； / | and spaces) between
// them: "B", "AC", "a,c", "A、C", "A, C". Nothing for any other text: 对, 错, a word, "A、正确",
// a letter past J, a repeated letter, the empty answer.
std::optional<AnswerLetters> readAnswerLetters(std::string_view answer);

// `letters` written back in letter order, in the case and with the separator they were read with:
// {C, A} with "," gives "A,C".
std::string writeAnswerLetters(const AnswerLetters& letters);

} // namespace tesvora::bank
