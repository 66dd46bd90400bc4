#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tesvora::paper::docx {

// One file of a Word package: its name inside the zip and its XML.
struct Part {
    std::string name;
    std::string xml;
};

// Every part of the Word package for `text` (UTF-8, any line ends), [Content_Types].xml first.
// See DocxWriter.h for what the document looks like.
std::vector<Part> packageParts(std::string_view text);

// The package's fixed parts, which do not depend on the paper: content types, relationships,
// settings, styles, fonts and the footer.
Part contentTypesPart();
Part packageRelationshipsPart();
Part documentRelationshipsPart();
Part settingsPart();
Part stylesPart();
Part fontTablePart();
Part footerPart();

// The parts that hold the paper: the body, one paragraph per line, and the title in the properties.
Part documentPart(std::string_view text);
Part corePropertiesPart(std::string_view text);

} // namespace tesvora::paper::docx
