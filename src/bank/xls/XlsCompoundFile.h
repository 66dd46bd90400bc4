#pragma once

#include <filesystem>
#include <string>

#include "ReadError.h"
#include "common/Bytes.h"

namespace tesvora::bank {

// The workbook stream of an xls compound file: "Workbook" (BIFF8) or "Book" (BIFF5).
struct WorkbookStream {
    std::string name;
    Bytes bytes;
};

// The workbook stream of the compound file at `path`, "Workbook" in any case of letters before
// "Book" (a stale BIFF5 copy that Excel 97 and later leave beside it): Encrypted for an encrypted
// Office Open XML package, Unsupported for a compound file without a workbook, Corrupt for a
// damaged one.
Expected<WorkbookStream> readWorkbookStream(const std::filesystem::path& path);

} // namespace tesvora::bank
