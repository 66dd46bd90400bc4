/*
 * Opens csv bytes as a workbook of one sheet. openCsvBytes() prepares the bytes, sniffs the
 * separator from their UTF-8 head, and indexes them undecoded when they are UTF-8 or a legacy
 * charset with a length table. Without a table, or when indexing meets a sequence it cannot size,
 * the text is decoded whole and indexed as UTF-8. The sheet then keeps the bytes and the index and
 * reads cells from them as they are asked for.
 */
#include "Readers.h"

#include "Utf8Path.h"
#include "common/FileOpen.h"
#include "common/MemoryWorkbook.h"
#include "csv/CsvEncoding.h"
#include "csv/CsvFields.h"
#include "csv/CsvLengths.h"
#include "csv/CsvSheet.h"

namespace tesvora::bank {

namespace {

Expected<std::unique_ptr<Workbook>> openCsvBytes(Bytes bytes)
{
    auto csv = prepareCsv(std::move(bytes));
    if (!csv)
        return tl::unexpected(csv.error());
    const char separator = sniffSeparator(csv->head);
    const DecodedLengths* lengths = csv->charset ? DecodedLengths::of(csv->charset) : nullptr;
    // Legacy text is indexed undecoded when every character in it can be sized; else decoded first.
    auto index = csv->charset && !lengths ? std::optional<CsvIndex>() : indexCsv(csv->text(), separator, lengths);
    if (!index)
        return tl::unexpected(index.error());
    if (!*index) {
        // Decoding leaves the charset null; the separator sniffed from the same text's head still
        // holds.
        csv = decodeWhole(std::move(*csv));
        if (!csv)
            return tl::unexpected(csv.error());
        index = indexCsv(csv->text(), separator, nullptr);
        if (!index)
            return tl::unexpected(index.error());
    }
    std::vector<std::unique_ptr<Sheet>> sheets;
    sheets.push_back(makeCsvSheet(std::move(*csv), separator, std::move(**index)));
    return std::make_unique<MemoryWorkbook>(std::move(sheets));
}

} // namespace

Expected<std::unique_ptr<Workbook>> openCsv(std::string bytes)
{
    // The string is copied into Bytes.
    return openCsvBytes(Bytes(bytes));
}

Expected<std::unique_ptr<Workbook>> openCsvFile(const std::filesystem::path& path, size_t maxBytes)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return readError(ReadErrorCode::Unreadable, utf8FromPath(path) + ": " + error.message());
    // The size is checked before any byte is read, so an oversized file is refused without reading
    // it.
    if (size > maxBytes)
        return readError(ReadErrorCode::TooLarge,
            utf8FromPath(path) + ": " + std::to_string(size) + " bytes of csv text, over " + std::to_string(maxBytes));
    auto in = openForReading(path);
    if (!in)
        return tl::unexpected(in.error());
    // Not a std::string, whose zero-filling of a large file cost as much as reading it.
    Bytes bytes { size_t(size) };
    // A read that comes up short, as when the file shrank after it was sized, fails as Unreadable.
    if (!in->read(bytes.data(), std::streamsize(bytes.size())))
        return readError(ReadErrorCode::Unreadable, utf8FromPath(path));
    return openCsvBytes(std::move(bytes));
}

} // namespace tesvora::bank
