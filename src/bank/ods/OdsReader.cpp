#include "Readers.h"
#include "common/MemoryWorkbook.h"
#include "common/XmlParser.h"
#include "common/ZipArchive.h"
#include "ods/OdsContent.h"
#include "ods/OdsSheet.h"

namespace tesvora::bank {

namespace {

constexpr std::string_view kSpreadsheetType = "application/vnd.oasis.opendocument.spreadsheet";

// Notices <manifest:encryption-data>, which marks parts encrypted with a password.
class ManifestHandler final : public XmlHandler {
public:
    void start(std::string_view name, const char**) override
    {
        if (name == "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0|encryption-data")
            encrypted = true;
    }

    bool encrypted = false;
};

// Unsupported unless the package says it is a spreadsheet; Encrypted when its parts are.
Expected<void> checkPackage(const ZipArchive& zip)
{
    if (zip.has("mimetype")) {
        auto type = zip.read("mimetype", 256);
        if (!type || !type->view().starts_with(kSpreadsheetType))
            return readError(ReadErrorCode::Unsupported, "zip that is not an OpenDocument spreadsheet");
    } else if (!zip.has("content.xml")) {
        return readError(ReadErrorCode::Unsupported, "zip without content.xml");
    }
    if (zip.has("META-INF/manifest.xml")) {
        auto manifest = zip.read("META-INF/manifest.xml", kMaxInflatedBytes);
        if (!manifest)
            return tl::unexpected(manifest.error());
        ManifestHandler handler;
        auto parsed = parseXml(*manifest, handler, "ods manifest");
        if (!parsed)
            return parsed;
        if (handler.encrypted)
            return readError(ReadErrorCode::Encrypted, "ods: encrypted with a password");
    }
    return {};
}

Expected<std::unique_ptr<Workbook>> openPackage(const ZipArchive& zip)
{
    auto checked = checkPackage(zip);
    if (!checked)
        return tl::unexpected(checked.error());
    auto content = zip.read("content.xml", kMaxInflatedBytes);
    if (!content)
        return tl::unexpected(content.error());
    std::vector<std::unique_ptr<Sheet>> sheets;
    auto index = indexOdsContent(*content);
    if (!index)
        return tl::unexpected(index.error());
    if (*index) {
        // Sheets read lazily from the indexed content.xml.
        auto indexed
            = std::make_shared<OdsIndexedContent>(OdsIndexedContent { std::move(*content), std::move(**index) });
        for (size_t table = 0; table < indexed->index.tables.size(); ++table)
            sheets.push_back(makeLazyOdsSheet(indexed, table));
        return std::make_unique<MemoryWorkbook>(std::move(sheets));
    }
    // The quick pass found something unusual: parse everything up front.
    auto parsed = parseOdsContent(*content);
    if (!parsed)
        return tl::unexpected(parsed.error());
    for (auto& sheet : *parsed)
        sheets.push_back(std::move(sheet));
    return std::make_unique<MemoryWorkbook>(std::move(sheets));
}

} // namespace

Expected<std::unique_ptr<Workbook>> openOds(Bytes bytes)
{
    try {
        auto zip = ZipArchive::open(std::move(bytes));
        if (!zip)
            return tl::unexpected(zip.error());
        return openPackage(*zip);
    } catch (const std::exception& error) { // out of memory on a hostile file
        return readError(ReadErrorCode::TooLarge, std::string("ods: ") + error.what());
    }
}

} // namespace tesvora::bank
