#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tesvora::bank {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
// True for "". Text of 2 GiB or more is not examined and counts as not UTF-8.
bool isUtf8(std::string_view text);

// The path that the UTF-8 text `utf8` names, made through std::u8string so that Windows does not read
// the bytes in its ANSI code page. Every path that enters the core as text is made here. Malformed
// UTF-8 sequences become U+FFFD instead of throwing, so such a path names no existing file; "" (or
// text of 2 GiB or more) gives an empty path.
std::filesystem::path pathFromUtf8(std::string_view utf8);

// `path` as UTF-8 text, for messages and for the core's own keys; "" for an empty path. A Windows
// name that is not valid UTF-16 gives "?" rather than throwing.
std::string utf8FromPath(const std::filesystem::path& path);

} // namespace tesvora::bank
