#include "XmlText.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace tesvora::paper {

namespace {

bool allowedInXml(UChar32 c)
{
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

std::string xmlSafeText(std::string_view utf8)
{
    std::string safe;
    safe.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // A window of at most four bytes keeps ICU's 32-bit offsets safe on any text length.
        const auto* window = reinterpret_cast<const uint8_t*>(utf8.data() + pos);
        const auto windowLength = static_cast<int32_t>(std::min<std::size_t>(utf8.size() - pos, 4));
        int32_t taken = 0;
        UChar32 c = 0;
        U8_NEXT(window, taken, windowLength, c);
        if (c < 0)
            safe += "\xEF\xBF\xBD";
        else if (allowedInXml(c))
            safe.append(utf8.substr(pos, static_cast<std::size_t>(taken)));
        pos += static_cast<std::size_t>(taken);
    }
    return safe;
}

} // namespace tesvora::paper
