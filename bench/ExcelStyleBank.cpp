#include "ExcelStyleBank.h"

#include <zip.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tesvora::bench {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSheet = "xl/worksheets/sheet1.xml";

// What Excel 2016 declares on <worksheet> beside the main and relationship namespaces.
constexpr const char* kExcelNamespaces
    = " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"x14ac xr xr2 xr3\""
      " xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\""
      " xmlns:xr=\"http://schemas.microsoft.com/office/spreadsheetml/2014/revision\""
      " xmlns:xr2=\"http://schemas.microsoft.com/office/spreadsheetml/2015/revision2\""
      " xmlns:xr3=\"http://schemas.microsoft.com/office/spreadsheetml/2016/revision3\""
      " xr:uid=\"{00000000-0001-0000-0000-000000000000}\"";

std::string readEntry(zip_t* archive, zip_uint64_t index)
{
    zip_stat_t stat;
    zip_stat_index(archive, index, 0, &stat);
    std::string text(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    const zip_int64_t got = file ? zip_fread(file, text.data(), text.size()) : -1;
    if (file)
        zip_fclose(file);
    text.resize(got < 0 ? 0 : size_t(got));
    return text;
}

// Drops the declarations LibreOffice makes of prefixes Excel declares too, then adds Excel's, and
// puts x14ac:dyDescent on every row.
std::string excelSheet(std::string xml)
{
    const size_t root = xml.find("<worksheet ");
    for (const char* prefix : { "mc", "x14ac", "xr", "xr2", "xr3" }) {
        const std::string declaration = std::string(" xmlns:") + prefix + "=\"";
        const size_t at = xml.find(declaration, root);
        if (at != std::string::npos && at < xml.find('>', root))
            xml.erase(at, xml.find('"', at + declaration.size()) + 1 - at);
    }
    xml.insert(xml.find('>', root), kExcelNamespaces);
    std::string out;
    out.reserve(xml.size() + xml.size() / 8);
    size_t from = 0;
    for (size_t at; (at = xml.find("<row ", from)) != std::string::npos; from = at + 5)
        out.append(xml, from, at + 5 - from).append("x14ac:dyDescent=\"0.25\" ");
    out.append(xml, from);
    return out;
}

bool writeExcelStyle(const fs::path& source, const fs::path& target)
{
    int error = 0;
    zip_t* in = zip_open(source.c_str(), ZIP_RDONLY, &error);
    zip_t* out = in ? zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    if (!out) {
        if (in)
            zip_discard(in);
        return false;
    }
    std::vector<std::unique_ptr<std::string>> keep; // libzip reads the buffers at close
    for (zip_int64_t i = 0; i < zip_get_num_entries(in, 0); ++i) {
        const std::string name = zip_get_name(in, zip_uint64_t(i), 0);
        std::string text = readEntry(in, zip_uint64_t(i));
        keep.push_back(std::make_unique<std::string>(name == kSheet ? excelSheet(std::move(text)) : std::move(text)));
        zip_source_t* source = zip_source_buffer(out, keep.back()->data(), keep.back()->size(), 0);
        zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    const bool written = zip_close(out) == 0;
    zip_discard(in);
    return written;
}

} // namespace

std::optional<fs::path> excelStyleBank(const fs::path& cacheDir, const fs::path& lofficeBank)
{
    const fs::path target = cacheDir / "bank-excel.xlsx";
    if (fs::exists(target))
        return target;
    if (!writeExcelStyle(lofficeBank, target)) {
        std::fprintf(stderr, "skipping the Excel-style xlsx: could not rewrite %s\n", lofficeBank.c_str());
        fs::remove(target);
        return std::nullopt;
    }
    return target;
}

} // namespace tesvora::bench
