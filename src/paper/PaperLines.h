#pragma once

#include <string_view>
#include <vector>

namespace tesvora::paper {

// The lines of `text` without their ends, in order; CR LF, LF and a lone CR each end a line.
// The text after the last line end counts only when it is not empty, so "a\r\n" is one line,
// "a\r\n\r\n" two (the second blank) and "" none. The views point into `text`.
std::vector<std::string_view> splitLines(std::string_view text);

} // namespace tesvora::paper
