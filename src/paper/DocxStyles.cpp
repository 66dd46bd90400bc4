// The look every paragraph starts from: the fonts, the body size, the footer's style.
#include "DocxParts.h"
#include "DocxXml.h"
#include "PageLayout.h"

namespace tesvora::paper::docx {

namespace {

void addSizes(pugi::xml_node runProperties, int halfPoints)
{
    addWordValue(runProperties, "w:sz", std::to_string(halfPoints));
    addWordValue(runProperties, "w:szCs", std::to_string(halfPoints));
}

void addDocumentDefaults(pugi::xml_node styles)
{
    pugi::xml_node defaults = addElement(styles, "w:docDefaults");
    pugi::xml_node runProperties = addElement(addElement(defaults, "w:rPrDefault"), "w:rPr");
    addElement(runProperties, "w:rFonts",
        { { "w:ascii", kLatinFont }, { "w:eastAsia", kEastAsianFont }, { "w:hAnsi", kLatinFont },
            { "w:cs", kLatinFont } });
    addWordValue(runProperties, "w:kern", "2");
    addSizes(runProperties, kBodyHalfPoints);
    addElement(runProperties, "w:lang", { { "w:val", "en-US" }, { "w:eastAsia", "zh-CN" }, { "w:bidi", "ar-SA" } });
    // Lines 1.3 apart, no space after a paragraph: questions get their space before them.
    addElement(addElement(addElement(defaults, "w:pPrDefault"), "w:pPr"), "w:spacing",
        { { "w:after", "0" }, { "w:line", std::to_string(kLineSpacing) }, { "w:lineRule", "auto" } });
}

pugi::xml_node addStyle(pugi::xml_node styles, const char* type, const char* id, const char* name, bool isDefault)
{
    pugi::xml_node style = addElement(styles, "w:style", { { "w:type", type } });
    if (isDefault)
        style.append_attribute("w:default") = "1";
    style.append_attribute("w:styleId") = id;
    addWordValue(style, "w:name", name);
    return style;
}

void addFont(pugi::xml_node fonts, std::string_view name, std::string_view altName, const char* panose,
    const char* charset, const char* family)
{
    pugi::xml_node font = addElement(fonts, "w:font", { { "w:name", name } });
    if (!altName.empty())
        addWordValue(font, "w:altName", altName);
    addWordValue(font, "w:panose1", panose);
    addWordValue(font, "w:charset", charset);
    addWordValue(font, "w:family", family);
    addWordValue(font, "w:pitch", "variable");
}

} // namespace

Part stylesPart()
{
    pugi::xml_document part = newPart();
    pugi::xml_node styles = addElement(part, "w:styles", { { "xmlns:w", kWordNamespace } });
    addDocumentDefaults(styles);
    addElement(addStyle(styles, "paragraph", "Normal", "Normal", true), "w:qFormat");
    addStyle(styles, "character", "DefaultParagraphFont", "Default Paragraph Font", true);
    pugi::xml_node footer = addStyle(styles, "paragraph", "Footer", "footer", false);
    addWordValue(footer, "w:basedOn", "Normal");
    addWordValue(addElement(footer, "w:pPr"), "w:jc", "center");
    addSizes(addElement(footer, "w:rPr"), kFooterHalfPoints);
    return { "word/styles.xml", partText(part) };
}

Part fontTablePart()
{
    pugi::xml_document part = newPart();
    pugi::xml_node fonts = addElement(part, "w:fonts", { { "xmlns:w", kWordNamespace } });
    addFont(fonts, kLatinFont, "", "02020603050405020304", "00", "roman");
    addFont(fonts, kEastAsianFont, kEastAsianFontAltName, "02010600030101010101", "86", "auto");
    return { "word/fontTable.xml", partText(part) };
}

} // namespace tesvora::paper::docx
