#pragma once

#include <string_view>

namespace tesvora::paper {

// Heading of a new paper: title line and the name/time/score line, each ended by CR LF.
extern const std::string_view kResetText;

// What the paper box holds at start-up: the heading and one empty line.
extern const std::string_view kPaperTemplate;

// Opens every answer line of a question ("正确答案：" + answer + CR LF): written by the
// generator, looked for by answer removal.
inline constexpr std::string_view kAnswerMarker = "正确答案：";

} // namespace tesvora::paper
