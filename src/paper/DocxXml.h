#pragma once

#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Small helpers that build the XML parts of a Word package with pugixml, which does the escaping.
namespace tesvora::paper::docx {

inline constexpr const char* kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kRelationshipsNamespace
    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

using Attribute = std::pair<const char*, std::string_view>;

// A part's document holding only the declaration: XML 1.0, UTF-8, standalone.
pugi::xml_document newPart();

// `part` as UTF-8 text without added white space.
std::string partText(const pugi::xml_document& part);

// The new last child `name` of `parent`, with `attributes` in the order given.
pugi::xml_node addElement(pugi::xml_node parent, const char* name, std::initializer_list<Attribute> attributes = {});

// The new last child `name` of `parent` carrying only w:val="`value`", the common Word property.
pugi::xml_node addWordValue(pugi::xml_node parent, const char* name, std::string_view value);

} // namespace tesvora::paper::docx
