#include "common/TextDecoding.h"

#include <memory>

#include <unicode/ucnv.h>

namespace tesvora::bank {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

tl::unexpected<std::string> failure(const char* charset, UErrorCode status)
{
    return tl::unexpected(std::string(charset) + ": " + u_errorName(status));
}

Converter openConverter(const char* charset, UErrorCode& status)
{
    Converter converter(ucnv_open(charset, &status));
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

} // namespace

Decoded toUtf8(std::string_view bytes, const char* charset, bool last)
{
    if (bytes.empty())
        return std::string();
    UErrorCode opened = U_ZERO_ERROR;
    const Converter from = openConverter(charset, opened);
    if (!from)
        return failure(charset, opened);
    const Converter to = openConverter("UTF-8", opened);
    if (!to)
        return failure("UTF-8", opened);
    // One pass through a small pivot, growing the output when needed: most text takes at most
    // half as many bytes again in UTF-8 (two GBK bytes become three).
    std::string out(bytes.size() + bytes.size() / 2 + 16, '\0');
    UChar pivot[4096];
    UChar *pivotSource = pivot, *pivotTarget = pivot;
    const char* source = bytes.data();
    char* target = out.data();
    for (bool reset = true;; reset = false) {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source, bytes.data() + bytes.size(),
            pivot, &pivotSource, &pivotTarget, pivot + 4096, reset, last, &status);
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            if (U_FAILURE(status))
                return failure(charset, status);
            break;
        }
        const size_t used = size_t(target - out.data());
        out.resize(out.size() + out.size() / 2);
        target = out.data() + used;
    }
    out.resize(size_t(target - out.data()));
    return out;
}

} // namespace tesvora::bank
