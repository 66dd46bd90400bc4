#pragma once

#include <string>
#include <string_view>

namespace tesvora::paper {

// `utf8` with every character XML 1.0 forbids left out (control characters other than tab,
// line feed and carriage return; U+FFFE and U+FFFF), so any XML writer can take it as text.
// A malformed UTF-8 sequence becomes U+FFFD. "" for "".
std::string xmlSafeText(std::string_view utf8);

} // namespace tesvora::paper
