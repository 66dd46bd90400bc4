// The parts that hold the paper's text: the body, the footer with its page fields, the title.
#include "DocxParts.h"
#include "DocxXml.h"
#include "PageLayout.h"
#include "PaperLines.h"
#include "XmlText.h"

#include <algorithm>

namespace tesvora::paper::docx {

namespace {

// Word's half-point sizes.
const std::string kTitleHalfPoints = std::to_string(kTitlePoints * 2);

void addBoldTitleProperties(pugi::xml_node runProperties)
{
    addElement(runProperties, "w:b");
    addElement(runProperties, "w:bCs");
    addWordValue(runProperties, "w:sz", kTitleHalfPoints);
    addWordValue(runProperties, "w:szCs", kTitleHalfPoints);
}

// A run holding `text`; tabs become Word's tab elements, spaces are kept as typed.
void addTextRun(pugi::xml_node paragraph, std::string_view text, bool title)
{
    pugi::xml_node run = addElement(paragraph, "w:r");
    if (title)
        addBoldTitleProperties(addElement(run, "w:rPr"));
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

void addParagraph(pugi::xml_node body, std::string_view line, bool title)
{
    pugi::xml_node paragraph = addElement(body, "w:p");
    if (title) {
        pugi::xml_node properties = addElement(paragraph, "w:pPr");
        addWordValue(properties, "w:jc", "center");
        addBoldTitleProperties(addElement(properties, "w:rPr"));
    }
    if (!line.empty())
        addTextRun(paragraph, line, title);
}

void addSectionProperties(pugi::xml_node body)
{
    pugi::xml_node section = addElement(body, "w:sectPr");
    addElement(section, "w:footerReference", { { "w:type", "default" }, { "r:id", "rId4" } });
    addElement(
        section, "w:pgSz", { { "w:w", std::to_string(kPageWidthTwips) }, { "w:h", std::to_string(kPageHeightTwips) } });
    addElement(section, "w:pgMar",
        { { "w:top", std::to_string(kMarginTopTwips) }, { "w:right", std::to_string(kMarginRightTwips) },
            { "w:bottom", std::to_string(kMarginBottomTwips) }, { "w:left", std::to_string(kMarginLeftTwips) },
            { "w:header", "851" }, { "w:footer", std::to_string(kFooterDistanceTwips) }, { "w:gutter", "0" } });
    addElement(section, "w:cols", { { "w:space", "425" } });
}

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

} // namespace

Part documentPart(std::string_view text)
{
    pugi::xml_document part = newPart();
    pugi::xml_node document
        = addElement(part, "w:document", { { "xmlns:w", kWordNamespace }, { "xmlns:r", kRelationshipsNamespace } });
    pugi::xml_node body = addElement(document, "w:body");
    // Split before cleaning, so a line of nothing but forbidden characters stays a blank line.
    const std::vector<std::string_view> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        addParagraph(body, xmlSafeText(lines[i]), i == 0);
    // A body needs a paragraph before its section properties.
    if (lines.empty())
        addElement(body, "w:p");
    addSectionProperties(body);
    return { "word/document.xml", partText(part) };
}

Part footerPart()
{
    pugi::xml_document part = newPart();
    pugi::xml_node footer = addElement(part, "w:ftr", { { "xmlns:w", kWordNamespace } });
    pugi::xml_node paragraph = addElement(footer, "w:p");
    pugi::xml_node properties = addElement(paragraph, "w:pPr");
    addWordValue(properties, "w:pStyle", "Footer");
    addWordValue(properties, "w:jc", "center");
    addTextRun(paragraph, kFooterBeforePage, false);
    addField(paragraph, " PAGE ");
    addTextRun(paragraph, kFooterBetween, false);
    addField(paragraph, " NUMPAGES ");
    addTextRun(paragraph, kFooterAfterCount, false);
    return { "word/footer1.xml", partText(part) };
}

Part corePropertiesPart(std::string_view text)
{
    const std::vector<std::string_view> lines = splitLines(text);
    pugi::xml_document part = newPart();
    pugi::xml_node properties = addElement(part, "cp:coreProperties",
        { { "xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties" },
            { "xmlns:dc", "http://purl.org/dc/elements/1.1/" } });
    pugi::xml_node title = addElement(properties, "dc:title");
    if (!lines.empty())
        title.text().set(xmlSafeText(lines.front()).c_str());
    return { "docProps/core.xml", partText(part) };
}

} // namespace tesvora::paper::docx
