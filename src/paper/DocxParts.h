#pragma once

#include "ExamBlocks.h"
#include "PageLayout.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tesvora::paper::docx {

// One file of a Word package: its name inside the zip and its XML.
struct Part {
    std::string name;
    std::string xml;
};

// Every part of the Word package laying out `blocks` on pages of `setup`, [Content_Types].xml
// first; the binding line's header only when the setup has one. See DocxWriter.h.
std::vector<Part> packageParts(const std::vector<Block>& blocks, const PageSetup& setup);

// The package's fixed parts, which do not depend on the paper: content types, relationships,
// settings, styles, fonts and the footer; the header holds the binding line.
Part contentTypesPart(bool withHeader);
Part packageRelationshipsPart();
Part documentRelationshipsPart(bool withHeader);
Part settingsPart();
Part stylesPart();
Part fontTablePart();
Part footerPart();
Part bindingHeaderPart(const PageGeometry& page);

// The parts that hold the paper: the body, block by block, and the title in the properties.
Part documentPart(const std::vector<Block>& blocks, const PageSetup& setup);
Part corePropertiesPart(const std::vector<Block>& blocks);

// The relationship ids the body's section uses for its footer and its header.
inline constexpr const char* kFooterId = "rId4";
inline constexpr const char* kHeaderId = "rId5";

// A run holding `text` in `paragraph`; tabs become Word's tab elements, spaces are kept as typed.
// Bold and sized in half points when asked (0 keeps the style's size).
void addTextRun(pugi::xml_node paragraph, std::string_view text, bool bold = false, int halfPoints = 0);

} // namespace tesvora::paper::docx
