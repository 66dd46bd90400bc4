#include "Workbook.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "Readers.h"
#include "Utf8Path.h"
#include "common/FileOpen.h"
#include "web/WebText.h"
#include "xls/OldExcel.h"

namespace tesvora::bank {

namespace {

namespace fs = std::filesystem;

constexpr char kZipMagic[] = { 'P', 'K', '\x03', '\x04' };
constexpr char kCfbMagic[] = { '\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1' };

bool startsWith(const std::string& bytes, const char* magic, size_t size)
{
    return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}

Expected<std::string> readFile(const fs::path& path, size_t limit)
{
    auto opened = openForReading(path);
    if (!opened)
        return tl::unexpected(opened.error());
    std::ifstream& in = *opened;
    std::string bytes;
    bytes.resize(limit);
    in.read(bytes.data(), std::streamsize(limit));
    if (in.bad())
        return readError(ReadErrorCode::Unreadable, utf8FromPath(path) + ": read failed");
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

} // namespace

Expected<std::unique_ptr<Workbook>> OpenBank(const fs::path& path)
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

    auto head = readFile(path, sizeof kCfbMagic);
    if (!head)
        return tl::unexpected(head.error());
    if (startsWith(*head, kCfbMagic, sizeof kCfbMagic))
        return openXls(path);
    if (auto old = oldExcelFormat(*head))
        return readError(ReadErrorCode::OldFormat, name + ": " + *old);

    if (!startsWith(*head, kZipMagic, sizeof kZipMagic)) {
        // Web systems' "export to Excel" writes a web page or Excel 2003 XML under any name; what
        // is neither is read as csv.
        auto start = readFile(path, kWebSniffBytes);
        if (!start)
            return tl::unexpected(start.error());
        const WebFormat web = sniffWebFormat(*start);
        if (web == WebFormat::None)
            return openCsvFile(path);
        auto page = readFile(path, size_t(size));
        if (!page)
            return tl::unexpected(page.error());
        return web == WebFormat::Html ? openHtml(std::move(*page)) : openSpreadsheetMl(std::move(*page));
    }
    auto bytes = readFile(path, size_t(size));
    if (!bytes)
        return tl::unexpected(bytes.error());
    // The bytes move to the xlsx reader, the common case; an ods file is read a second time.
    auto xlsx = openXlsx(std::move(*bytes));
    if (xlsx || xlsx.error().code != ReadErrorCode::Unsupported)
        return xlsx;
    bytes = readFile(path, size_t(size));
    if (!bytes)
        return tl::unexpected(bytes.error());
    return openOds(std::move(*bytes));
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
