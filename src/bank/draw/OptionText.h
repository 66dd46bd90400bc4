#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tesvora::bank {

// `text` without the white space around it: spaces, tabs, line breaks, the no-break and the
// ideographic space.
std::string_view trimmedCell(std::string_view text);

// Whether an option's text already starts with its own `letter` (an upper-case A–J) and a
// separator, as "A. x", "A、x", "A．x", "A:x", "A：x", "A）x", "(A) x", "（A）x", "A x" write it;
// the full-width letter counts too.
bool hasOwnLetter(std::string_view text, char letter);

// `text` without its own `letter` and separator at the start (see hasOwnLetter), trimmed; the whole
// text trimmed when it does not start with them.
std::string_view withoutOwnLetter(std::string_view text, char letter);

// `text` with its own `letter` replaced by `newLetter` (an upper-case A–J), keeping the bracket,
// the width and the separator it was written with ("(A) x" → "(C) x", "Ａ．x" → "Ｃ．x"); `text`
// unchanged when it does not start with its own letter.
std::string reletteredOption(std::string_view text, char letter, char newLetter);

// The options one cell holds, each starting at its letter marker ("A.xx B.xx", "A、xx\nB、xx",
// "A:x B:y"): markers are looked for in letter order A, B, C…, each after the start of the text or a
// character that is not a Latin letter or digit. Text before marker A stays with the first option.
// The pieces are trimmed; the whole text as one piece when it holds no marker A, none for blank.
std::vector<std::string> splitOptionsCell(std::string_view text);

} // namespace tesvora::bank
