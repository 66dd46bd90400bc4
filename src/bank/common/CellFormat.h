#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tesvora::bank {

// A number as the spreadsheet shows it in a General cell: printf("%.15G") in the "C" locale whatever
// the user's, so 1 gives "1", 1.5 gives "1.5", 0.1+0.2 gives "0.3" and 1e20 gives "1E+20".
// NaN and infinities give "#NUM!".
std::string formatNumber(double value);

// The number a whole text spells with a decimal point ("1.5", "-2E3", "+7", "inf"), whatever the
// user's locale; nothing for empty text, a decimal comma, spaces or anything after the number.
std::optional<double> parseNumber(std::string_view text);

// What a date-formatted number stands for.
enum class DateKind { Date, DateTime, Time };

// A date serial number as text, which follows the value, rounded to the second, whatever the format's
// kind: a whole day gives "yyyy/M/d", a day with a time "yyyy/M/d H:mm:ss", and a value below one day
// "H:mm:ss". `date1904` selects the 1904 date system. Negative serials and those
// past 9999-12-31 give formatNumber().
std::string formatSerialDate(double serial, DateKind kind, bool date1904);

// Whether a number format code ("yyyy-mm-dd", "[$-804]h:mm", "0.00") shows a date or time,
// and which kind; nothing for a code that shows a plain number.
bool isDateFormatCode(std::string_view code, DateKind* kind);

// Whether a built-in number format id (as in xls and xlsx) is a date or time format, and which kind.
bool isBuiltinDateFormat(int id, DateKind* kind);

} // namespace tesvora::bank
