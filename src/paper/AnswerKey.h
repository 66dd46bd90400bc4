#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tesvora::paper {

// The heading line of every answer key.
extern const std::string_view kAnswerKeyTitle;

// What the key shows for a question that has no answer on the paper.
extern const std::string_view kMissingAnswer;

// How many questions share one line of the key.
inline constexpr int kKeyEntriesPerLine = 5;

// The answer key of `paper` (UTF-8, any line ends): kAnswerKeyTitle on the first line, then
// "1. A  2. BD  3. 对", kKeyEntriesPerLine to a line, every line ended by CR LF. A question is a
// line that starts with its number and "："; its answer is the text after each kAnswerMarker
// below it, up to the line end or the next marker, trimmed (two answers join with "；"). A
// question without one shows kMissingAnswer; an answer above the first question belongs to none
// and is left out. After the answers, one line "N. 解析：…" for each question with an analysis line
// (the first such line under it). Nothing when no question has an answer, the empty paper included.
std::optional<std::string> answerKey(std::string_view paper);

} // namespace tesvora::paper
