#pragma once

#include <string>
#include <string_view>

namespace tesvora::paper {

// The bytes of a Word document (.docx) holding `text` (UTF-8, CR LF, LF or CR line ends): A4
// portrait with Word's ordinary margins (PageLayout.h); the first line a centred bold title,
// every further line a paragraph of its own, blank lines kept and tabs kept; Chinese in the
// Song face, Latin text in a serif face beside it; "第 X 页 共 Y 页" centred in the footer. A
// character XML cannot hold is left out, a malformed UTF-8 sequence becomes U+FFFD; "" gives a
// document with one empty paragraph. Throws std::runtime_error only when the zip library cannot
// build the package in memory.
std::string docxDocument(std::string_view text);

} // namespace tesvora::paper
