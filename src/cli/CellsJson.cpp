#include "CellsJson.h"

#include <nlohmann/json.hpp>

#include "CellAddress.h"

namespace tesvora::cli {

namespace {

// `text` as a quoted JSON string; bytes that are not UTF-8 become U+FFFD rather than an exception.
void appendString(std::string& out, const std::string& text)
{
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void appendField(std::string& out, const char* name, int value)
{
    out += "      \"";
    out += name;
    out += "\": " + std::to_string(value) + ",\n";
}

// The cells are appended as they are visited: a keyed object would look up every earlier key.
bank::Expected<void> appendSheet(std::string& out, const bank::Sheet& sheet)
{
    const bank::UsedRange range = sheet.usedRange();
    out += "    {\n      \"name\": ";
    appendString(out, sheet.name());
    out += ",\n";
    appendField(out, "firstRow", range.firstRow);
    appendField(out, "lastRow", range.lastRow);
    appendField(out, "firstCol", range.firstCol);
    appendField(out, "lastCol", range.lastCol);
    out += "      \"cells\": {";
    const char* separator = "\n";
    auto read = sheet.forEachCell([&](int row, int col, const std::string& text) {
        out += separator;
        out += "        ";
        appendString(out, bank::CellAddress(row, col));
        out += ": ";
        appendString(out, text);
        separator = ",\n";
    });
    if (!read)
        return tl::unexpected(read.error());
    out += *separator == '\n' ? "}\n    }" : "\n      }\n    }";
    return {};
}

} // namespace

bank::Expected<std::string> cellsJson(bank::Workbook& workbook, std::optional<int> sheetNumber)
{
    std::vector<int> numbers;
    if (sheetNumber)
        numbers.push_back(*sheetNumber);
    else
        for (int number = 1; number <= int(workbook.sheetNames().size()); ++number)
            numbers.push_back(number);
    std::string out = numbers.empty() ? "{\n  \"sheets\": []" : "{\n  \"sheets\": [\n";
    for (size_t i = 0; i < numbers.size(); ++i) {
        auto sheet = bank::SelectSheet(workbook, numbers[i]);
        if (!sheet)
            return tl::unexpected(sheet.error());
        if (auto appended = appendSheet(out, **sheet); !appended)
            return tl::unexpected(appended.error());
        out += i + 1 < numbers.size() ? ",\n" : "\n  ]";
    }
    return out + "\n}";
}

} // namespace tesvora::cli
