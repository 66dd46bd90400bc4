#include "Utf8Path.h"

#include <cstdint>
#include <limits>

#include <unicode/utf8.h>

namespace tesvora::bank {

namespace {

bool fitsIcu(std::string_view text)
{
    return text.size() < size_t(std::numeric_limits<int32_t>::max());
}

// `text` with each malformed sequence replaced by U+FFFD, as ICU's decoder steps over it.
std::u8string withSubstitutes(std::string_view text)
{
    std::u8string out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = int32_t(text.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT_OR_FFFD(bytes, at, length, c);
        char8_t encoded[U8_MAX_LENGTH];
        int32_t size = 0;
        U8_APPEND_UNSAFE(encoded, size, c);
        out.append(encoded, size_t(size));
    }
    return out;
}

} // namespace

bool isUtf8(std::string_view text)
{
    if (!fitsIcu(text))
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = int32_t(text.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

std::filesystem::path pathFromUtf8(std::string_view utf8)
{
    if (!fitsIcu(utf8))
        return {};
    if (isUtf8(utf8))
        return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
    return std::filesystem::path(withSubstitutes(utf8));
}

std::string utf8FromPath(const std::filesystem::path& path)
{
    try {
        const std::u8string text = path.u8string();
        return std::string(reinterpret_cast<const char*>(text.data()), text.size());
    } catch (const std::exception&) {
        // Windows allows lone UTF-16 surrogates in names, which have no UTF-8 form.
        return "?";
    }
}

} // namespace tesvora::bank
