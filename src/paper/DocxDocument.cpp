// The body of the document: the paper's blocks as paragraphs and borderless tables, and its section.
#include "DocxParts.h"
#include "DocxXml.h"

#include <algorithm>

namespace tesvora::paper::docx {

namespace {

void addRunProperties(pugi::xml_node parent, bool bold, int halfPoints)
{
    if (!bold && halfPoints == 0)
        return;
    pugi::xml_node properties = addElement(parent, "w:rPr");
    if (bold) {
        addElement(properties, "w:b");
        addElement(properties, "w:bCs");
    }
    if (halfPoints > 0) {
        addWordValue(properties, "w:sz", std::to_string(halfPoints));
        addWordValue(properties, "w:szCs", std::to_string(halfPoints));
    }
}

void addParagraph(pugi::xml_node parent, const Block& block)
{
    pugi::xml_node paragraph = addElement(parent, "w:p");
    const bool title = block.kind == BlockKind::Title;
    const int halfPoints = title ? kTitleHalfPoints : 0;
    if (title || block.bold || block.spaceBeforeTwips > 0) {
        pugi::xml_node properties = addElement(paragraph, "w:pPr");
        if (block.spaceBeforeTwips > 0)
            addElement(properties, "w:spacing", { { "w:before", std::to_string(block.spaceBeforeTwips) } });
        if (title)
            addWordValue(properties, "w:jc", "center");
        addRunProperties(properties, block.bold, halfPoints);
    }
    if (!block.text.empty())
        addTextRun(paragraph, block.text, block.bold, halfPoints);
}

pugi::xml_node addNoBorders(pugi::xml_node parent, const char* name)
{
    pugi::xml_node borders = addElement(parent, name);
    for (const char* side : { "w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV" })
        addWordValue(borders, side, "nil");
    return borders;
}

// The cells in equal columns filling the text column, without borders, so options line up.
void addGrid(pugi::xml_node body, const Block& grid, int columnWidth)
{
    const int columns = std::max(1, grid.columns);
    const std::string cellWidth = std::to_string(columnWidth / columns);
    pugi::xml_node table = addElement(body, "w:tbl");
    pugi::xml_node properties = addElement(table, "w:tblPr");
    addElement(properties, "w:tblW", { { "w:w", std::to_string(columnWidth) }, { "w:type", "dxa" } });
    addNoBorders(properties, "w:tblBorders");
    addWordValue(properties, "w:tblLayout", "fixed");
    pugi::xml_node margins = addElement(properties, "w:tblCellMar");
    addElement(margins, "w:left", { { "w:w", "0" }, { "w:type", "dxa" } });
    addElement(margins, "w:right", { { "w:w", "0" }, { "w:type", "dxa" } });
    pugi::xml_node gridColumns = addElement(table, "w:tblGrid");
    for (int c = 0; c < columns; ++c)
        addElement(gridColumns, "w:gridCol", { { "w:w", cellWidth } });
    for (std::size_t first = 0; first < grid.cells.size(); first += std::size_t(columns)) {
        pugi::xml_node row = addElement(table, "w:tr");
        for (std::size_t i = first; i < first + std::size_t(columns); ++i) {
            pugi::xml_node cell = addElement(row, "w:tc");
            addElement(addElement(cell, "w:tcPr"), "w:tcW", { { "w:w", cellWidth }, { "w:type", "dxa" } });
            pugi::xml_node paragraph = addElement(cell, "w:p");
            if (i < grid.cells.size() && !grid.cells[i].empty())
                addTextRun(paragraph, grid.cells[i], grid.bold);
        }
    }
}

void addSectionProperties(pugi::xml_node body, const PageSetup& setup)
{
    const PageGeometry page = pageGeometry(setup);
    pugi::xml_node section = addElement(body, "w:sectPr");
    if (setup.bindingLine)
        addElement(section, "w:headerReference", { { "w:type", "default" }, { "r:id", kHeaderId } });
    addElement(section, "w:footerReference", { { "w:type", "default" }, { "r:id", kFooterId } });
    pugi::xml_node size = addElement(
        section, "w:pgSz", { { "w:w", std::to_string(page.width) }, { "w:h", std::to_string(page.height) } });
    if (page.width > page.height)
        size.append_attribute("w:orient") = "landscape";
    addElement(section, "w:pgMar",
        { { "w:top", std::to_string(page.marginTop) }, { "w:right", std::to_string(page.marginRight) },
            { "w:bottom", std::to_string(page.marginBottom) }, { "w:left", std::to_string(page.marginLeft) },
            { "w:header", "851" }, { "w:footer", std::to_string(kFooterDistanceTwips) }, { "w:gutter", "0" } });
    pugi::xml_node columns = addElement(section, "w:cols", { { "w:space", std::to_string(page.columnGap) } });
    if (page.columns > 1)
        columns.append_attribute("w:num") = page.columns;
}

} // namespace

void addTextRun(pugi::xml_node paragraph, std::string_view text, bool bold, int halfPoints)
{
    pugi::xml_node run = addElement(paragraph, "w:r");
    addRunProperties(run, bold, halfPoints);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t tab = std::min(text.find('\t', start), text.size());
        if (tab > start) {
            pugi::xml_node piece = addElement(run, "w:t", { { "xml:space", "preserve" } });
            piece.text().set(std::string(text.substr(start, tab - start)).c_str());
        }
        if (tab < text.size())
            addElement(run, "w:tab");
        start = tab + 1;
    }
}

Part documentPart(const std::vector<Block>& blocks, const PageSetup& setup)
{
    pugi::xml_document part = newPart();
    pugi::xml_node document
        = addElement(part, "w:document", { { "xmlns:w", kWordNamespace }, { "xmlns:r", kRelationshipsNamespace } });
    pugi::xml_node body = addElement(document, "w:body");
    const int columnWidth = pageGeometry(setup).columnWidth();
    for (const Block& block : blocks) {
        if (block.kind == BlockKind::Grid)
            addGrid(body, block, columnWidth);
        else
            addParagraph(body, block);
    }
    // A body ends with a paragraph before its section properties, also after a table.
    if (blocks.empty() || blocks.back().kind == BlockKind::Grid)
        addElement(body, "w:p");
    addSectionProperties(body, setup);
    return { "word/document.xml", partText(part) };
}

Part corePropertiesPart(const std::vector<Block>& blocks)
{
    pugi::xml_document part = newPart();
    pugi::xml_node properties = addElement(part, "cp:coreProperties",
        { { "xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties" },
            { "xmlns:dc", "http://purl.org/dc/elements/1.1/" } });
    pugi::xml_node title = addElement(properties, "dc:title");
    const auto first
        = std::find_if(blocks.begin(), blocks.end(), [](const Block& block) { return block.kind == BlockKind::Title; });
    if (first != blocks.end())
        title.text().set(first->text.c_str());
    return { "docProps/core.xml", partText(part) };
}

} // namespace tesvora::paper::docx
