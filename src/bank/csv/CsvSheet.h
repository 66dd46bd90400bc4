#pragma once

#include <memory>

#include "Sheet.h"
#include "csv/CsvEncoding.h"
#include "csv/CsvIndex.h"

namespace tesvora::bank {

// The one sheet of a csv file, "Sheet1", kept as the file's bytes and the index of its rows: a
// row's cells are cut and decoded to UTF-8 only when the row is read, so a press on a large
// file costs the rows it draws. `csv.head` is not kept.
std::unique_ptr<Sheet> makeCsvSheet(CsvBytes csv, char separator, CsvIndex index);

} // namespace tesvora::bank
