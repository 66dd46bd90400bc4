#include "JsonText.h"

#include <array>

namespace tesvora::cli {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Whether byte `c` can be copied as it is: printable ASCII other than '"' and '\\'.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain {};
    for (int c = 0x20; c < 0x80; ++c)
        plain[size_t(c)] = c != '"' && c != '\\';
    return plain;
}();

// The length of the well-formed UTF-8 character starting `text` (its first byte 0x80 or above);
// 0 when it is not one (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t utf8Length(std::string_view text)
{
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(0);
    const auto continues = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned second = byte(1);
        const bool valid = lead == 0xE0 ? second >= 0xA0 : lead == 0xED ? second < 0xA0 : true;
        return valid && continues(1) && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned second = byte(1);
        const bool valid = lead == 0xF0 ? second >= 0x90 : lead == 0xF4 ? second < 0x90 : true;
        return valid && continues(1) && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

void appendEscape(std::string& out, unsigned char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    }
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

} // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    size_t run = 0; // start of the bytes to be copied as they are
    for (size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (kPlain[c]) {
            ++at;
            continue;
        }
        const size_t length = c >= 0x80 ? utf8Length(text.substr(at)) : 0;
        if (length > 0) {
            at += length;
            continue;
        }
        out.append(text, run, at - run);
        if (c >= 0x80)
            out += kReplacement;
        else
            appendEscape(out, c);
        run = ++at;
    }
    out.append(text, run, text.size() - run);
    out += '"';
}

} // namespace tesvora::cli
