#pragma once

#include <string>
#include <string_view>

namespace tesvora::paper {

// `paper` (UTF-8, CR LF line ends) without its answer lines: every kAnswerMarker through the
// end of its line, the line end included, wherever on a line the marker begins; at the very end
// of the text, through the end. Text before a marker joins the line after it; everything else is
// kept byte for byte. A marker that a removal itself brings together is removed too, so a second
// removal changes nothing. "" gives "", and a paper without a marker comes back unchanged.
std::string removeAnswers(std::string_view paper);

} // namespace tesvora::paper
