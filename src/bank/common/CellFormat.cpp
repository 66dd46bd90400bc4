#include "common/CellFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tesvora::bank {

std::string formatNumber(double value)
{
    if (!std::isfinite(value))
        return "#NUM!";
    if (value == 0.0)
        return "0"; // no "-0"
    // to_chars is printf's "%.15G" without the user's locale: a decimal point, never a comma.
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
    std::string text(buf, end);
    if (const size_t e = text.find('e'); e != std::string::npos)
        text[e] = 'E';
    return text;
}

std::optional<double> parseNumber(std::string_view text)
{
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1); // from_chars takes no plus sign; strtod and XML Schema do
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian); H. Hinnant's algorithm.
void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

constexpr long long kDays1899_12_30 = -25569; // days from 1970-01-01
constexpr long long kDays1904_01_01 = -24107;

std::string dateText(long long serialDays, bool date1904)
{
    int y = 0, m = 0, d = 0;
    if (date1904) {
        civilFromDays(kDays1904_01_01 + serialDays, y, m, d);
    } else if (serialDays == 0) {
        y = 1900, m = 1, d = 0; // what spreadsheets show for serial 0
    } else if (serialDays == 60) {
        y = 1900, m = 2, d = 29; // the 1900 leap-year day spreadsheets keep for compatibility
    } else {
        civilFromDays(kDays1899_12_30 + serialDays + (serialDays < 60 ? 1 : 0), y, m, d);
    }
    return std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d);
}

std::string timeText(long long secondsOfDay)
{
    char buf[16];
    std::snprintf(
        buf, sizeof buf, "%lld:%02lld:%02lld", secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
    return buf;
}

// Format codes are ASCII where it matters; the C library's tolower would follow the user's locale.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether `text` starts with the lower-case ASCII `word` in any case.
bool startsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (asciiLower(text[i]) != word[i])
            return false;
    return true;
}

// "[h]", "[mm]", "[ss]": elapsed time. Colours such as "[Magenta]" and locales such as "[$-804]" are not.
bool isElapsedTime(std::string_view inside)
{
    if (inside.empty())
        return false;
    for (const char c : inside)
        if (asciiLower(c) != asciiLower(inside[0])
            || std::string_view("hms").find(asciiLower(c)) == std::string_view::npos)
            return false;
    return true;
}

} // namespace

std::string formatSerialDate(double serial, DateKind, bool date1904)
{
    // Dates past 9999-12-31 or before the epoch are not dates to a spreadsheet either.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466.0)
        return formatNumber(serial);
    // The text follows the value, not the format, as the spreadsheet's own conversion to text does:
    // rounded to the second first (0.9999999 is the next midnight); a value below one day is a time
    // of day in either date system, as a teacher typed it.
    const long long seconds = std::llround(serial * 86400.0);
    const long long days = seconds / 86400;
    const long long secondsOfDay = seconds % 86400;
    if (days == 0)
        return timeText(secondsOfDay);
    if (secondsOfDay == 0)
        return dateText(days, date1904);
    return dateText(days, date1904) + " " + timeText(secondsOfDay);
}

bool isDateFormatCode(std::string_view code, DateKind* kind)
{
    bool hasDate = false, hasTime = false, hasMonthOrMinute = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = asciiLower(code[i]);
        if (code[i] == ';')
            break; // only the first (positive) section decides
        if (code[i] == '"') {
            const size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos)
                break;
            i = end;
        } else if (code[i] == '\\' || code[i] == '_' || code[i] == '*') {
            ++i; // escaped or padding character
        } else if (code[i] == '[') {
            const size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos)
                break;
            const std::string_view inside = code.substr(i + 1, end - i - 1);
            if (isElapsedTime(inside))
                hasTime = true;
            i = end;
        } else if (c == 'y' || c == 'd' || c == 'e') {
            if (c == 'e' && i > 0 && (code[i - 1] == '0' || code[i - 1] == '.' || code[i - 1] == '#'))
                continue; // "0.00E+00"
            if (c == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-'))
                continue;
            hasDate = true;
        } else if (c == 'h' || c == 's') {
            hasTime = true;
        } else if (c == 'm') {
            hasMonthOrMinute = true;
        } else if (startsWithWord(code.substr(i), "am/pm")) {
            hasTime = true;
            i += 4;
        } else if (startsWithWord(code.substr(i), "general")) {
            i += 6;
        }
    }
    if (hasMonthOrMinute && !hasTime)
        hasDate = true;
    if (!hasDate && !hasTime)
        return false;
    if (kind)
        *kind = hasDate && hasTime ? DateKind::DateTime : hasDate ? DateKind::Date : DateKind::Time;
    return true;
}

bool isBuiltinDateFormat(int id, DateKind* kind)
{
    DateKind k;
    // 27-36 and 50-58 are the Chinese built-ins: yyyy"年"m"月", m"月"d"日", h"时"mm"分", 上午/下午h"时"mm"分", ...
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 || id == 58)
        k = DateKind::Date;
    else if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || (id >= 32 && id <= 35) || id == 55 || id == 56)
        k = DateKind::Time;
    else if (id == 22)
        k = DateKind::DateTime;
    else
        return false;
    if (kind)
        *kind = k;
    return true;
}

} // namespace tesvora::bank
