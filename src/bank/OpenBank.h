#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "ReadError.h"
#include "Sheet.h"
#include "Workbook.h"

// The readers' front door: what kind of file a bank is, and the reader that opens it.
namespace tesvora::bank {

// The kinds of file a bank may be, told apart by their first bytes.
enum class FileFormat {
    Xls, // a compound file: BIFF5/7/8, or an encrypted xlsx, which the xls reader tells apart
    OldExcel, // the bare record stream of Excel 2.x–4.0
    Zip, // an xlsx, xlsm or ods package, which the package's own parts tell apart
    Html, // a web page
    SpreadsheetMl, // Excel 2003 XML
    Csv, // anything else is taken for comma- or tab-separated text
};

// How many first bytes of a file sniffFormat() needs to decide.
inline constexpr size_t kSniffBytes = 64 * 1024;

// The kind of file whose first bytes (up to kSniffBytes) are `head`; Csv for empty or unknown content.
FileFormat sniffFormat(std::string_view head);

// Opens the workbook at `path`, choosing the reader by the file's content, not its name.
// Gives NotFound, NotAFile, Unreadable, EmptyFile, Unsupported, OldFormat, Encrypted, Corrupt or TooLarge
// on failure.
Expected<std::unique_ptr<Workbook>> OpenBank(const std::filesystem::path& path);

// Sheet `number` (1-based, as the user counts tabs) of `workbook`; NoSuchSheet when it names none.
Expected<std::unique_ptr<Sheet>> SelectSheet(Workbook& workbook, int number);

} // namespace tesvora::bank
