#include "OpenBank.h"

#include <fstream>
#include <system_error>
#include <type_traits>

#include "Readers.h"
#include "Utf8Path.h"
#include "common/FileOpen.h"
#include "web/WebText.h"
#include "xls/OldExcel.h"

namespace tesvora::bank {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kZipMagic { "PK\x03\x04", 4 };
constexpr std::string_view kCfbMagic { "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8 };

// Up to `limit` bytes from the start of the file, in a std::string (web pages are decoded in one) or
// in Bytes (zip packages: a large file is neither zero-filled first nor faulted in by small pages).
template <typename Buffer> Expected<Buffer> readFile(const fs::path& path, size_t limit)
{
    auto opened = openForReading(path);
    if (!opened)
        return tl::unexpected(opened.error());
    std::ifstream& in = *opened;
    constexpr bool kBytes = std::is_same_v<Buffer, Bytes>;
    Buffer bytes;
    if constexpr (kBytes)
        bytes = Bytes(limit);
    else
        bytes.resize(limit);
    in.read(bytes.data(), std::streamsize(limit));
    if (in.bad())
        return readError(ReadErrorCode::Unreadable, utf8FromPath(path) + ": read failed");
    if constexpr (kBytes)
        bytes.truncate(size_t(in.gcount()));
    else
        bytes.resize(size_t(in.gcount()));
    return bytes;
}

// NotFound, NotAFile, Unreadable, EmptyFile or TooLarge for what is no readable file of a bank's size;
// its size otherwise.
Expected<size_t> checkFile(const fs::path& path)
{
    const std::string name = utf8FromPath(path);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (path.empty() || status.type() == fs::file_type::not_found)
        return readError(ReadErrorCode::NotFound, name);
    if (ec)
        return readError(ReadErrorCode::Unreadable, name + ": " + ec.message());
    if (status.type() != fs::file_type::regular)
        return readError(ReadErrorCode::NotAFile, name);
    const auto size = fs::file_size(path, ec);
    if (ec)
        return readError(ReadErrorCode::Unreadable, name + ": " + ec.message());
    if (size == 0)
        return readError(ReadErrorCode::EmptyFile, name);
    if (size > kMaxFileBytes)
        return readError(ReadErrorCode::TooLarge, name + ": " + std::to_string(size) + " bytes");
    return size_t(size);
}

// An xlsx package, or an ods one when the package has no workbook part.
Expected<std::unique_ptr<Workbook>> openPackage(const fs::path& path, size_t size)
{
    auto bytes = readFile<Bytes>(path, size);
    if (!bytes)
        return tl::unexpected(bytes.error());
    // The bytes move to the xlsx reader, the common case; an ods file is read a second time.
    auto xlsx = openXlsx(std::move(*bytes));
    if (xlsx || xlsx.error().code != ReadErrorCode::Unsupported)
        return xlsx;
    bytes = readFile<Bytes>(path, size);
    if (!bytes)
        return tl::unexpected(bytes.error());
    return openOds(std::move(*bytes));
}

Expected<std::unique_ptr<Workbook>> openWebPage(const fs::path& path, size_t size, FileFormat format)
{
    auto page = readFile<std::string>(path, size);
    if (!page)
        return tl::unexpected(page.error());
    return format == FileFormat::Html ? openHtml(std::move(*page)) : openSpreadsheetMl(std::move(*page));
}

} // namespace

FileFormat sniffFormat(std::string_view head)
{
    if (head.starts_with(kCfbMagic))
        return FileFormat::Xls;
    if (oldExcelFormat(head))
        return FileFormat::OldExcel;
    if (head.starts_with(kZipMagic))
        return FileFormat::Zip;
    // Web systems' "export to Excel" writes a web page or Excel 2003 XML under any name.
    switch (sniffWebFormat(head)) {
    case WebFormat::Html:
        return FileFormat::Html;
    case WebFormat::SpreadsheetMl:
        return FileFormat::SpreadsheetMl;
    case WebFormat::None:
        break;
    }
    return FileFormat::Csv;
}

Expected<std::unique_ptr<Workbook>> OpenBank(const fs::path& path)
{
    const auto size = checkFile(path);
    if (!size)
        return tl::unexpected(size.error());
    const auto head = readFile<std::string>(path, kSniffBytes);
    if (!head)
        return tl::unexpected(head.error());
    switch (const FileFormat format = sniffFormat(*head)) {
    case FileFormat::Xls:
        return openXls(path);
    case FileFormat::OldExcel:
        return readError(ReadErrorCode::OldFormat, utf8FromPath(path) + ": " + *oldExcelFormat(*head));
    case FileFormat::Zip:
        return openPackage(path, *size);
    case FileFormat::Html:
    case FileFormat::SpreadsheetMl:
        return openWebPage(path, *size, format);
    case FileFormat::Csv:
        break;
    }
    return openCsvFile(path);
}

Expected<std::unique_ptr<Sheet>> SelectSheet(Workbook& workbook, int number)
{
    const int count = int(workbook.sheetNames().size());
    if (number < 1 || number > count)
        return readError(
            ReadErrorCode::NoSuchSheet, "sheet " + std::to_string(number) + " of " + std::to_string(count));
    return workbook.loadSheet(number - 1);
}

} // namespace tesvora::bank
