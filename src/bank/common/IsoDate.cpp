#include "common/IsoDate.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tesvora::bank {

namespace {

std::string clockText(long long seconds)
{
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// The seconds at the start of `text` ("05", "03.5"), read with a decimal point whatever the user's
// locale (sscanf's %lf would want a comma under a German one); -1 when there are none.
double leadingSeconds(const char* text)
{
    double seconds = -1;
    const char* end = text + std::strlen(text);
    if (std::from_chars(text, end, seconds, std::chars_format::fixed).ec != std::errc())
        return -1;
    return seconds;
}

} // namespace

std::string formatIsoDate(std::string_view iso)
{
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, at = 0;
    double ss = 0;
    const std::string text(iso.substr(0, 64));
    int fields = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%n", &y, &m, &d, &hh, &mm, &at);
    if (fields == 5 && at > 0 && (ss = leadingSeconds(text.c_str() + at)) >= 0)
        fields = 6;
    if (fields < 3) {
        at = 0;
        if (std::sscanf(text.c_str(), "%d:%d:%n", &hh, &mm, &at) == 2 && at > 0 && hh >= 0 && mm >= 0
            && (ss = leadingSeconds(text.c_str() + at)) >= 0)
            return clockText(hh * 3600LL + mm * 60LL + std::llround(ss));
        return std::string(iso);
    }
    std::string out = std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d);
    const long long seconds = fields == 6 ? hh * 3600LL + mm * 60LL + std::llround(ss) : 0;
    if (seconds > 0 && seconds < 86400)
        out += " " + clockText(seconds);
    return out;
}

std::string formatIsoDuration(std::string_view duration)
{
    const std::string text(duration.substr(0, 64));
    const bool negative = !text.empty() && text[0] == '-';
    int hours = 0, minutes = 0, at = 0;
    double seconds = -1;
    if (std::sscanf(text.c_str() + negative, "PT%dH%dM%n", &hours, &minutes, &at) == 2 && at > 0)
        seconds = leadingSeconds(text.c_str() + negative + at);
    if (hours < 0 || minutes < 0 || !(seconds >= 0) || seconds > 1e9)
        return std::string(duration);
    const std::string clock = clockText(hours * 3600LL + minutes * 60LL + std::llround(seconds));
    return negative ? "-" + clock : clock;
}

} // namespace tesvora::bank
