#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draw/QuestionModel.h"

namespace tesvora::bank {

// The heading that marks the answer column.
inline constexpr std::string_view kAnswerHeading = "正确答案";

// The 1-based column of the answer heading among `headings` (element 0 is column 1): the first
// heading equal to "正确答案", failing that the first that contains it; 0 when none does.
int findAnswerColumn(const std::vector<std::string>& headings);

// One question as the paper shows it, from the texts of columns 1..answerColumn of its row
// (element 0 is column 1): `number` and "：" (column 1's own text is never copied), "【label】"
// from column 2, column 3 and CR LF, each non-empty option of columns 4..11 and CR LF, and
// "正确答案：" + answer + CR LF when the answer column is 4 or more; columns 12 up to the one
// before the answer are left out. Empty cells add nothing, line breaks inside a cell become CR LF.
// A question that would not end with CR LF (an answer column of 1 to 3) gets one.
std::string formatQuestion(const std::vector<std::string>& cells, int answerColumn, std::int32_t number);

// One question laid out by the roles of `model`, from the texts of its row (element 0 is column 1;
// columns past the end count as empty), each trimmed of the white space around it: `number` and
// "：", "【type】" when the type cell has text, the question and CR LF; each option with text in
// letter order on a line of its own, as written when it starts with its own letter and a separator,
// else "A. " + text; an options cell broken before each of its letter markers, a line each; then
// "正确答案：" + answer + CR LF, and "解析：" + analysis + CR LF when there is one. Line breaks
// inside a cell become CR LF. Number, score, difficulty, chapter and unused columns add nothing.
std::string formatQuestionByRoles(
    const std::vector<std::string>& cells, const QuestionModel& model, std::int32_t number);

} // namespace tesvora::bank
