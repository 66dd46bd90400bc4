#pragma once

#include <string>
#include <string_view>

namespace tesvora::paper {

// `utf8` in GB18030, the bytes a saved paper holds: the same two bytes as GBK for every character
// GBK has, four-byte forms for the rest of Unicode, so no character is lost; no byte-order mark.
// "" for "" (and should ICU fail altogether); an invalid UTF-8 sequence becomes a substitute character.
std::string encodeGb18030(std::string_view utf8);

} // namespace tesvora::paper
