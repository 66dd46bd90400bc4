#pragma once

#include <string>
#include <string_view>

namespace tesvora::cli {

// Appends `text` to `out` as a quoted JSON string, as nlohmann::json writes one: '"', '\\' and
// control characters escaped (\n, \t and the like by name, others as \u00XX), other characters
// as they are. A byte that does not belong to a well-formed UTF-8 character becomes U+FFFD, so
// the output is always valid JSON; "" gives "\"\"".
void appendJsonString(std::string& out, std::string_view text);

} // namespace tesvora::cli
