#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tesvora::bank {

// The serial number an Excel 2003 XML DateTime stands for ("2024-03-15T13:45:30.000" gives 45366.573…;
// "1899-12-31T08:00:00.000", as Excel writes a bare time, gives 0.333…), in the 1900 date system with
// its 29 February 1900; nothing for text that is no such date or lies before 1899-12-31.
std::optional<double> spreadsheetMlSerial(std::string_view iso);

// A cell's <Data> text shown as the spreadsheet shows it, by its ss:Type: Number as formatNumber,
// DateTime as a date, a time or both (by whether the value has a day and a time of day), Boolean as
// TRUE or FALSE; String, Error and any other type as written. Data that does not read as its type
// is shown as written.
std::string spreadsheetMlCellText(std::string_view type, std::string data);

} // namespace tesvora::bank
