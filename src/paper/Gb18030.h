#pragma once

#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace tesvora::paper {

// Bytes for a file, or why they cannot be made: a sentence in Chinese that names the cause.
using Encoded = tl::expected<std::string, std::string>;

// `utf8` in the ICU charset `charset`, no byte-order mark; "" for "". An invalid UTF-8 sequence
// becomes a substitute character. The reason, with ICU's error name, when ICU cannot convert at all
// (an unknown charset, or ICU's data missing from the installation): never empty bytes as if the
// text had been empty.
Encoded encodeText(std::string_view utf8, const char* charset);

// `utf8` in GB18030, the bytes a saved paper holds: the same two bytes as GBK for every character
// GBK has, four-byte forms for the rest of Unicode, so no character is lost. As encodeText.
Encoded encodeGb18030(std::string_view utf8);

} // namespace tesvora::paper
