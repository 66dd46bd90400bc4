#include "DocxXml.h"

#include <sstream>

namespace tesvora::paper::docx {

pugi::xml_document newPart()
{
    pugi::xml_document part;
    pugi::xml_node declaration = part.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
    return part;
}

std::string partText(const pugi::xml_document& part)
{
    std::ostringstream text;
    part.save(text, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(text).str();
}

pugi::xml_node addElement(pugi::xml_node parent, const char* name, std::initializer_list<Attribute> attributes)
{
    pugi::xml_node element = parent.append_child(name);
    for (const auto& [attributeName, value] : attributes)
        element.append_attribute(attributeName).set_value(value.data(), value.size());
    return element;
}

pugi::xml_node addWordValue(pugi::xml_node parent, const char* name, std::string_view value)
{
    return addElement(parent, name, { { "w:val", value } });
}

} // namespace tesvora::paper::docx
