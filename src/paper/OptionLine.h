#pragma once

#include <optional>
#include <string_view>

namespace tesvora::paper {

// The letter of the option `line` (without its end) opens, 0 for A to 9 for J: the letter, half-
// or full-width, right at the start and then a separator ("A. x", "A.x", "A、x", "B．x", "C:x",
// "C：x", "D）x"), the letter in brackets ("(C) x", "（C）x"), or the bare letter and a blank
// ("A x"). Nothing for any other line, a blank line, a letter past J and a lower-case letter
// ("A型血", "a. x", "K. x", " A. x").
std::optional<int> optionLetter(std::string_view line);

// The width `text` (UTF-8) takes in the body face, in ems of the body size: a wide or
// full-width character (Chinese, full-width forms) one em, anything else a little over half an
// em, which a Latin letter of a serif face rarely passes. 0 for "".
double textWidthEms(std::string_view text);

// The width of `text` (UTF-8) in character cells of a face where a wide or full-width character
// takes two and any other one: as Notepad in the Song face lines text up. 0 for "".
int textColumns(std::string_view text);

} // namespace tesvora::paper
