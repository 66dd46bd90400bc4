#include "Gb18030.h"

#include <cstdint>

#include <unicode/ucnv.h>

namespace tesvora::paper {

namespace {

tl::unexpected<std::string> failure(const char* charset, UErrorCode status)
{
    return tl::unexpected(std::string("无法把文字转换为 ") + charset + " 编码（ICU：" + u_errorName(status)
        + "），可能是本软件的编码数据缺失，请重新安装本软件");
}

} // namespace

Encoded encodeText(std::string_view utf8, const char* charset)
{
    if (utf8.empty())
        return std::string();
    // ICU counts in int32_t; a paper is far below 2 GiB.
    const auto length = static_cast<int32_t>(utf8.size());
    UErrorCode status = U_ZERO_ERROR;
    const int32_t size = ucnv_convert(charset, "UTF-8", nullptr, 0, utf8.data(), length, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return failure(charset, status);
    std::string bytes(size_t(size), '\0');
    status = U_ZERO_ERROR;
    ucnv_convert(charset, "UTF-8", bytes.data(), size, utf8.data(), length, &status);
    if (U_FAILURE(status))
        return failure(charset, status);
    return bytes;
}

Encoded encodeGb18030(std::string_view utf8)
{
    return encodeText(utf8, "GB18030");
}

} // namespace tesvora::paper
