#include "Gb18030.h"

#include <cstdint>

#include <unicode/ucnv.h>

namespace tesvora::paper {

std::string encodeGb18030(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // ICU counts in int32_t; a paper is far below 2 GiB.
    const auto length = static_cast<int32_t>(utf8.size());
    UErrorCode status = U_ZERO_ERROR;
    const int32_t size = ucnv_convert("GB18030", "UTF-8", nullptr, 0, utf8.data(), length, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return {};
    std::string bytes(size_t(size), '\0');
    status = U_ZERO_ERROR;
    ucnv_convert("GB18030", "UTF-8", bytes.data(), size, utf8.data(), length, &status);
    return U_FAILURE(status) ? std::string() : bytes;
}

} // namespace tesvora::paper
