// What every page repeats: the footer with its page fields and the binding line down the left margin.
#include "DocxParts.h"
#include "DocxXml.h"

namespace tesvora::paper::docx {

namespace {

// The field `instruction` (PAGE, NUMPAGES) showing "1" until the reader works it out.
void addField(pugi::xml_node paragraph, const char* instruction)
{
    addElement(addElement(paragraph, "w:r"), "w:fldChar", { { "w:fldCharType", "begin" } });
    pugi::xml_node code = addElement(addElement(paragraph, "w:r"), "w:instrText", { { "xml:space", "preserve" } });
    code.text().set(instruction);
    addElement(addElement(paragraph, "w:r"), "w:fldChar", { { "w:fldCharType", "separate" } });
    addElement(addElement(paragraph, "w:r"), "w:t").text().set("1");
    addElement(addElement(paragraph, "w:r"), "w:fldChar", { { "w:fldCharType", "end" } });
}

// A cell of the binding strip `width` wide whose text runs upwards; `dashedRight` draws the line.
void addUpwardCell(pugi::xml_node row, int width, std::string_view text, bool dashedRight)
{
    pugi::xml_node cell = addElement(row, "w:tc");
    pugi::xml_node properties = addElement(cell, "w:tcPr");
    addElement(properties, "w:tcW", { { "w:w", std::to_string(width) }, { "w:type", "dxa" } });
    if (dashedRight) {
        pugi::xml_node borders = addElement(properties, "w:tcBorders");
        addElement(borders, "w:right",
            { { "w:val", "dashed" }, { "w:sz", "6" }, { "w:space", "0" }, { "w:color", "000000" } });
    }
    addWordValue(properties, "w:textDirection", "btLr");
    addWordValue(properties, "w:vAlign", "center");
    pugi::xml_node paragraph = addElement(cell, "w:p");
    addWordValue(addElement(paragraph, "w:pPr"), "w:jc", "center");
    addTextRun(paragraph, text);
}

} // namespace

Part footerPart()
{
    pugi::xml_document part = newPart();
    pugi::xml_node footer = addElement(part, "w:ftr", { { "xmlns:w", kWordNamespace } });
    pugi::xml_node paragraph = addElement(footer, "w:p");
    pugi::xml_node properties = addElement(paragraph, "w:pPr");
    addWordValue(properties, "w:pStyle", "Footer");
    addWordValue(properties, "w:jc", "center");
    addTextRun(paragraph, kFooterBeforePage);
    addField(paragraph, " PAGE ");
    addTextRun(paragraph, kFooterBetween);
    addField(paragraph, " NUMPAGES ");
    addTextRun(paragraph, kFooterAfterCount);
    return { "word/footer1.xml", partText(part) };
}

// A table floating in the left margin of every page, its one row as tall as the text: the labels
// to fill in, then the words of the line beside the dashed right border that is the line itself.
Part bindingHeaderPart(const PageGeometry& page)
{
    pugi::xml_document part = newPart();
    pugi::xml_node header = addElement(part, "w:hdr", { { "xmlns:w", kWordNamespace } });
    pugi::xml_node table = addElement(header, "w:tbl");
    pugi::xml_node properties = addElement(table, "w:tblPr");
    addElement(properties, "w:tblpPr",
        { { "w:leftFromText", "0" }, { "w:rightFromText", "0" }, { "w:vertAnchor", "page" }, { "w:horzAnchor", "page" },
            { "w:tblpX", std::to_string(page.bindingLabelsLeft) }, { "w:tblpY", std::to_string(page.marginTop) } });
    const int lineCellWidth = page.bindingLineX - page.bindingLabelsLeft - page.bindingLabelsWidth;
    addElement(properties, "w:tblW",
        { { "w:w", std::to_string(page.bindingLabelsWidth + lineCellWidth) }, { "w:type", "dxa" } });
    addWordValue(properties, "w:tblLayout", "fixed");
    pugi::xml_node grid = addElement(table, "w:tblGrid");
    addElement(grid, "w:gridCol", { { "w:w", std::to_string(page.bindingLabelsWidth) } });
    addElement(grid, "w:gridCol", { { "w:w", std::to_string(lineCellWidth) } });
    pugi::xml_node row = addElement(table, "w:tr");
    addElement(addElement(row, "w:trPr"), "w:trHeight",
        { { "w:val", std::to_string(page.height - page.marginTop - page.marginBottom) }, { "w:hRule", "exact" } });
    addUpwardCell(row, page.bindingLabelsWidth, kBindingLabels, false);
    addUpwardCell(row, lineCellWidth, kBindingLineWords, true);
    // A header, like a cell, ends with a paragraph.
    addElement(header, "w:p");
    return { "word/header1.xml", partText(part) };
}

} // namespace tesvora::paper::docx
