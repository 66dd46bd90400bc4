#pragma once

#include <memory>
#include <string>

#include "Workbook.h"
#include "common/Bytes.h"

namespace tesvora::bank {

// The workbook in a BIFF5/8 record stream, the "Workbook" or "Book" stream of an xls file taken
// out of its compound file. Corrupt, Encrypted or TooLarge as openXls says.
Expected<std::unique_ptr<Workbook>> openXlsStream(Bytes stream);

} // namespace tesvora::bank
