#include "xls/OldExcel.h"

#include <cstdint>

namespace tesvora::bank {

namespace {

uint16_t word(std::string_view bytes, size_t at)
{
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

const char* versionName(uint16_t recordId)
{
    switch (recordId) {
    case 0x0009:
        return "Excel 2.x (BIFF2)";
    case 0x0209:
        return "Excel 3.0 (BIFF3)";
    case 0x0409:
        return "Excel 4.0 (BIFF4)";
    }
    return nullptr;
}

const char* substreamName(uint16_t type)
{
    switch (type) {
    case 0x0010:
        return "worksheet";
    case 0x0020:
        return "chart";
    case 0x0040:
        return "macro sheet";
    case 0x0100:
        return "workbook";
    }
    return nullptr;
}

} // namespace

std::optional<std::string> oldExcelFormat(std::string_view head)
{
    // BOF: record id, body length, then the body: version word and substream type word.
    if (head.size() < 8)
        return std::nullopt;
    const char* version = versionName(word(head, 0));
    const uint16_t length = word(head, 2);
    const char* substream = substreamName(word(head, 6));
    if (!version || length < 4 || length > 16 || !substream)
        return std::nullopt;
    return std::string(version) + " " + substream;
}

} // namespace tesvora::bank
