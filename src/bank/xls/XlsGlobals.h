#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ReadError.h"
#include "common/Bytes.h"
#include "common/CellFormat.h"
#include "xls/XlsStringTable.h"
#include "xls/XlsText.h"

// The workbook globals of a BIFF5/8 record stream: what the sheets' cells need to become text.
namespace tesvora::bank::xls {

struct SheetEntry {
    std::string name;
    size_t offset; // of the worksheet's BOF record in the stream
};

struct Globals {
    bool biff8 = true;
    bool date1904 = false;
    size_t end = 0; // where the globals substream ends in the stream
    std::unique_ptr<CodePage> codePage;
    SharedStrings strings;
    // Per XF record (cell format), what a number in it shows: -1 a number, else a DateKind.
    std::vector<int8_t> xfKinds;
    // The worksheets in tab order; charts, macro sheets and modules are left out.
    std::vector<SheetEntry> sheets;

    // The text of a number stored in cell format `xf`.
    std::string numberText(double value, uint16_t xf) const
    {
        const int kind = xf < xfKinds.size() ? xfKinds[xf] : -1;
        if (kind >= 0)
            return formatSerialDate(value, DateKind(kind), date1904);
        // Whole numbers of up to 15 digits, most numbers of a bank, print as %.15G prints them.
        if (value > -1e15 && value < 1e15 && value == double(int64_t(value)))
            return std::to_string(int64_t(value));
        return formatNumber(value);
    }
};

// A workbook stream with its globals, shared by its sheets.
struct Book {
    Bytes stream;
    std::unique_ptr<Globals> globals;
};

// The globals substream at the start of `stream`, which must outlive them: Corrupt when the
// stream does not start with a BIFF5/8 BOF record or a record is cut short, Encrypted for a
// FILEPASS record, TooLarge past kMaxSheets sheets.
Expected<std::unique_ptr<Globals>> readGlobals(std::string_view stream);

} // namespace tesvora::bank::xls
