// The package's plumbing: which parts there are, what they hold and how they are related.
#include "DocxParts.h"
#include "DocxXml.h"
#include "PageLayout.h"

namespace tesvora::paper::docx {

namespace {

constexpr const char* kContentTypesNamespace = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr const char* kPackageRelationshipsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kWordTypes = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
constexpr std::string_view kOfficeRelationships
    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct Relationship {
    std::string_view id;
    std::string type;
    std::string_view target;
};

Part relationshipsPart(std::string name, const std::vector<Relationship>& relationships)
{
    pugi::xml_document part = newPart();
    pugi::xml_node root = addElement(part, "Relationships", { { "xmlns", kPackageRelationshipsNamespace } });
    for (const Relationship& r : relationships)
        addElement(root, "Relationship", { { "Id", r.id }, { "Type", r.type }, { "Target", r.target } });
    return { std::move(name), partText(part) };
}

} // namespace

Part contentTypesPart(bool withHeader)
{
    pugi::xml_document part = newPart();
    pugi::xml_node types = addElement(part, "Types", { { "xmlns", kContentTypesNamespace } });
    addElement(types, "Default",
        { { "Extension", "rels" }, { "ContentType", "application/vnd.openxmlformats-package.relationships+xml" } });
    addElement(types, "Default", { { "Extension", "xml" }, { "ContentType", "application/xml" } });
    const std::pair<std::string_view, std::string> overrides[] = {
        { "/word/document.xml", std::string(kWordTypes) + "document.main+xml" },
        { "/word/styles.xml", std::string(kWordTypes) + "styles+xml" },
        { "/word/settings.xml", std::string(kWordTypes) + "settings+xml" },
        { "/word/fontTable.xml", std::string(kWordTypes) + "fontTable+xml" },
        { "/word/footer1.xml", std::string(kWordTypes) + "footer+xml" },
        { "/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml" },
    };
    for (const auto& [partName, contentType] : overrides)
        addElement(types, "Override", { { "PartName", partName }, { "ContentType", contentType } });
    if (withHeader) {
        addElement(types, "Override",
            { { "PartName", "/word/header1.xml" }, { "ContentType", std::string(kWordTypes) + "header+xml" } });
    }
    return { "[Content_Types].xml", partText(part) };
}

Part packageRelationshipsPart()
{
    return relationshipsPart("_rels/.rels",
        { { "rId1", std::string(kOfficeRelationships) + "officeDocument", "word/document.xml" },
            { "rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                "docProps/core.xml" } });
}

Part documentRelationshipsPart(bool withHeader)
{
    const std::string base(kOfficeRelationships);
    std::vector<Relationship> relationships { { "rId1", base + "styles", "styles.xml" },
        { "rId2", base + "settings", "settings.xml" }, { "rId3", base + "fontTable", "fontTable.xml" },
        { kFooterId, base + "footer", "footer1.xml" } };
    if (withHeader)
        relationships.push_back({ kHeaderId, base + "header", "header1.xml" });
    return relationshipsPart("word/_rels/document.xml.rels", relationships);
}

Part settingsPart()
{
    pugi::xml_document part = newPart();
    pugi::xml_node settings = addElement(part, "w:settings", { { "xmlns:w", kWordNamespace } });
    addElement(settings, "w:zoom", { { "w:percent", "100" } });
    addWordValue(settings, "w:defaultTabStop", std::to_string(kTabStopTwips));
    addWordValue(settings, "w:characterSpacingControl", "compressPunctuation");
    pugi::xml_node compat = addElement(settings, "w:compat");
    addElement(compat, "w:compatSetting",
        { { "w:name", "compatibilityMode" }, { "w:uri", "http://schemas.microsoft.com/office/word" },
            { "w:val", "15" } });
    return { "word/settings.xml", partText(part) };
}

std::vector<Part> packageParts(const std::vector<Block>& blocks, const PageSetup& setup)
{
    std::vector<Part> parts;
    parts.push_back(contentTypesPart(setup.bindingLine));
    parts.push_back(packageRelationshipsPart());
    parts.push_back(documentPart(blocks, setup));
    parts.push_back(documentRelationshipsPart(setup.bindingLine));
    parts.push_back(stylesPart());
    parts.push_back(settingsPart());
    parts.push_back(fontTablePart());
    parts.push_back(footerPart());
    if (setup.bindingLine)
        parts.push_back(bindingHeaderPart(pageGeometry(setup)));
    parts.push_back(corePropertiesPart(blocks));
    return parts;
}

} // namespace tesvora::paper::docx
