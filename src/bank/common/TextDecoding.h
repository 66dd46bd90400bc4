#pragma once

#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace tesvora::bank {

// Text converted to UTF-8, or why ICU could not convert it: the charset and ICU's error name, such as
// "GB18030: U_FILE_ACCESS_ERROR" when ICU's data is missing.
using Decoded = tl::expected<std::string, std::string>;

// `bytes` in the ICU charset `charset` ("GB18030", "UTF-16LE", "windows-936") as UTF-8, with
// malformed sequences replaced by U+FFFD; the reason when ICU knows no such charset, cannot load its
// data or runs out of room. No BOM handling. One pass over the bytes, whatever their size. With
// `last` false more bytes follow: a character cut at the end is left out rather than replaced.
Decoded toUtf8(std::string_view bytes, const char* charset, bool last = true);

} // namespace tesvora::bank
