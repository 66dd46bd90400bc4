#pragma once

#include <string_view>

#include "draw/BankLayout.h"
#include "draw/Generator.h"
#include "draw/RandomEngine.h"

namespace tesvora::bank {

// Whether an option's text (without its own letter) says "all / none of the above" — 以上都是,
// 以上都对, 以上均不是, 都不对, "None of the above" and the like — and must stay where it is when
// the others move. Trailing full stops and case do not matter; false for "".
bool isPinnedOption(std::string_view text);

// `question` with its options in a random order drawn from `engine` (Fisher–Yates), each option
// given the letter of its new place (an option writing its own letter, "A. 正确", is relettered)
// and the answer rewritten to the new letters in letter order, spelled as the bank spelled it
// ("A,C" stays comma-separated). Pinned options (see isPinnedOption) keep their places. The
// options are the option columns by roles (letters as the columns name them), else the options
// cell split at its letter markers; by positions, the non-empty cells of columns 4 to 11 before
// the answer column, lettered in their order. Returned unchanged when the answer is not letters of
// its options (对/错, a word, a blank to fill), when the options are a true-or-false pair ("A. 正确",
// "B. 错误"), when there are fewer than two options, when the
// options stand in the question cell, or when an options cell would not split back the same way.
DrawnQuestion shuffledOptions(const DrawnQuestion& question, const BankLayout& layout, RandomEngine& engine);

} // namespace tesvora::bank
