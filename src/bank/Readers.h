#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Limits.h"
#include "Workbook.h"
#include "common/Bytes.h"

// One reader per format. OpenBank sniffs the content and calls one of these;
// tests and fuzzers may call them directly. Each gives Corrupt, Encrypted,
// TooLarge or Unsupported for content it cannot read, and never throws.
namespace tesvora::bank {

// Office Open XML (.xlsx, .xlsm): `bytes` is the whole zip file.
Expected<std::unique_ptr<Workbook>> openXlsx(Bytes bytes);

// OpenDocument spreadsheet (.ods): `bytes` is the whole zip file.
Expected<std::unique_ptr<Workbook>> openOds(Bytes bytes);

// Legacy binary workbook (.xls, BIFF5/7/8), read from the file at `path`.
Expected<std::unique_ptr<Workbook>> openXls(const std::filesystem::path& path);

// Comma- or tab-separated text (.csv, .txt) in UTF-8, UTF-16 with BOM, GB18030 or windows-1252, kept
// as `bytes` with an index of its rows: a row is decoded when it is read.
Expected<std::unique_ptr<Workbook>> openCsv(std::string bytes);

// The csv file at `path` through openCsv(); TooLarge, before anything is read, for a file over
// `maxBytes` (the sheet keeps the file's bytes).
Expected<std::unique_ptr<Workbook>> openCsvFile(const std::filesystem::path& path, size_t maxBytes = kMaxCsvBytes);

// A web page (what web systems export as .xls or .htm), in the charset its BOM or <meta> gives, else
// UTF-8 or GB18030: each <table> with text a sheet, named by its <caption> or Sheet1, Sheet2, …
// Unsupported for a page without any table.
Expected<std::unique_ptr<Workbook>> openHtml(std::string bytes);

// Excel 2003 XML (SpreadsheetML, saved as .xml or .xls): each <Worksheet> a sheet.
Expected<std::unique_ptr<Workbook>> openSpreadsheetMl(std::string bytes);

} // namespace tesvora::bank
