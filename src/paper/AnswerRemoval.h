#pragma once

#include <string>
#include <string_view>

namespace tesvora::paper {

// `paper` (UTF-8, CR LF line ends) without its answer lines: every kAnswerMarker through the
// end of its line, the line end included, wherever on a line the marker begins; at the very end
// of the text, through the end. Text before a marker joins the line after it; everything else is
// kept byte for byte. An answer line that begins its line takes with it the lines that run on
// from it (the rest of an answer written on several lines, up to the next line of the paper's
// structure, see isStructureLine) and the analysis line after it with the lines that run on from that. A marker that a
// removal itself brings together is removed too, so a second removal changes nothing. "" gives "", and a paper without
// a marker comes back unchanged.
std::string removeAnswers(std::string_view paper);

} // namespace tesvora::paper
