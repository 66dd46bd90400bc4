#include "web/SpreadsheetMlCell.h"

#include <charconv>
#include <cmath>

#include "common/CellFormat.h"
#include "common/IsoDate.h"

namespace tesvora::bank {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian); H. Hinnant's algorithm.
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

// Reads exactly `width` digits at `at`.
bool digits(std::string_view text, size_t& at, size_t width, int& value)
{
    if (text.size() < at + width)
        return false;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + width, value);
    if (error != std::errc() || end != text.data() + at + width)
        return false;
    at += width;
    return true;
}

bool literal(std::string_view text, size_t& at, char c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<double> number(std::string_view text)
{
    text = trimmed(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string dateTimeText(const std::string& data)
{
    const std::optional<double> serial = spreadsheetMlSerial(trimmed(data));
    if (!serial)
        return formatIsoDate(trimmed(data)); // a date before the spreadsheet's epoch, or not a date
    const long long seconds = std::llround(*serial * 86400.0);
    const DateKind kind = seconds < 86400 ? DateKind::Time : seconds % 86400 == 0 ? DateKind::Date : DateKind::DateTime;
    return formatSerialDate(*serial, kind, false);
}

} // namespace

std::optional<double> spreadsheetMlSerial(std::string_view iso)
{
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(iso, at, 4, year) || !literal(iso, at, '-') || !digits(iso, at, 2, month) || !literal(iso, at, '-')
        || !digits(iso, at, 2, day) || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    double fraction = 0;
    if (literal(iso, at, 'T')) {
        if (!digits(iso, at, 2, hour) || !literal(iso, at, ':') || !digits(iso, at, 2, minute) || !literal(iso, at, ':')
            || !digits(iso, at, 2, second) || hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        if (at < iso.size() && iso[at] == '.') {
            const auto parsed = number(std::string("0") + std::string(iso.substr(at)));
            if (!parsed)
                return std::nullopt;
            fraction = *parsed;
            at = iso.size();
        }
    }
    if (at != iso.size())
        return std::nullopt;
    const long long epoch = daysFromCivil(1899, 12, 31);
    long long days = daysFromCivil(year, unsigned(month), unsigned(day)) - epoch;
    if (year == 1900 && month == 2 && day == 29)
        days = 60; // the leap day spreadsheets keep in 1900
    else if (days >= 60)
        ++days;
    if (days < 0)
        return std::nullopt;
    return double(days) + (hour * 3600.0 + minute * 60.0 + second + fraction) / 86400.0;
}

std::string spreadsheetMlCellText(std::string_view type, std::string data)
{
    if (type == "Number") {
        const std::optional<double> value = number(data);
        return value ? formatNumber(*value) : data;
    }
    if (type == "DateTime")
        return dateTimeText(data);
    if (type == "Boolean") {
        const std::string_view value = trimmed(data);
        if (value == "1" || value == "true" || value == "TRUE")
            return "TRUE";
        if (value == "0" || value == "false" || value == "FALSE")
            return "FALSE";
    }
    return data;
}

} // namespace tesvora::bank
