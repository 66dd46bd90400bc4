#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
std::string formatQuestion(const std::vector<std::string>& cells, int answerColumn, std::int32_t number);

} // namespace tesvora::bank
