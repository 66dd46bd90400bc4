#include "common/TagScanner.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tesvora::bank {

namespace {

bool isNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// What a character means to the scanner inside a tag: one table look-up per character, as the
// scanner runs over every byte of a sheet.
enum class CharClass : unsigned char { Name, NameEnd, Colon, Stop, Quote };

constexpr std::array<CharClass, 256> kCharClasses = [] {
    std::array<CharClass, 256> classes {};
    for (const char c : std::string_view(" \t\r\n/>"))
        classes[static_cast<unsigned char>(c)] = CharClass::NameEnd;
    classes['<'] = classes['&'] = CharClass::Stop;
    classes[':'] = CharClass::Colon;
    classes['"'] = classes['\''] = CharClass::Quote;
    return classes;
}();

} // namespace

bool TagScanner::fail()
{
    m_unusual = true;
    return false;
}

bool TagScanner::readName(size_t& at, std::string_view& name)
{
    const size_t start = at;
    const char* const text = m_xml.data();
    for (; at < m_xml.size(); ++at) {
        const CharClass kind = kCharClasses[static_cast<unsigned char>(text[at])];
        if (kind == CharClass::Name || (kind == CharClass::Colon && m_prefixed))
            continue;
        if (kind != CharClass::NameEnd)
            return fail(); // '<', '&', or a colon in plain names
        break;
    }
    name = m_xml.substr(start, at - start);
    return at < m_xml.size() && !name.empty() ? true : fail();
}

bool TagScanner::next(Tag& tag)
{
    // Tags mostly follow one another directly: the call to memchr is for text between them.
    const bool adjacent = m_at < m_xml.size() && m_xml[m_at] == '<';
    const void* found = adjacent ? m_xml.data() + m_at : std::memchr(m_xml.data() + m_at, '<', m_xml.size() - m_at);
    if (found == nullptr)
        return false;
    size_t at = size_t(static_cast<const char*>(found) - m_xml.data());
    tag.begin = at++;
    if (at >= m_xml.size() || m_xml[at] == '!' || m_xml[at] == '?')
        return fail();
    tag.kind = m_xml[at] == '/' ? Tag::Close : Tag::Open;
    at += tag.kind == Tag::Close;
    if (!readName(at, tag.name))
        return false;
    const size_t attributes = at;
    const char* const text = m_xml.data();
    const size_t size = m_xml.size();
    for (; at < size; ++at) {
        const char c = text[at];
        const CharClass kind = kCharClasses[static_cast<unsigned char>(c)];
        if (kind == CharClass::Quote) { // a value (short, mostly): skip to its closing quote
            for (++at; at < size && text[at] != c;)
                ++at;
            if (at >= size)
                return fail();
        } else if (c == '>') {
            break;
        } else if (c == '<') {
            return fail();
        }
    }
    if (at >= m_xml.size())
        return fail();
    if (at > attributes && m_xml[at - 1] == '/' && tag.kind == Tag::Open) {
        tag.kind = Tag::Empty;
        tag.attributes = m_xml.substr(attributes, at - 1 - attributes);
    } else {
        tag.attributes = m_xml.substr(attributes, at - attributes);
    }
    tag.end = m_at = at + 1;
    return true;
}

namespace {

// The length of the UTF-8 character starting `text` if it is one XML allows; 0 otherwise.
size_t xmlCharLength(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return lead >= 0x20 || lead == '\t' || lead == '\n' ? 1 : 0;
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length)
        return 0;
    unsigned code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool shortest = length == 2 || (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000);
    const bool allowed = (code < 0xD800 || code > 0xDFFF) && code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
    return shortest && allowed ? length : 0;
}

// Whether a three-byte UTF-8 character XML allows starts at `at`: U+0800..U+FFFD, no surrogate.
bool isPlainThreeByteChar(std::string_view text, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (at + 3 > text.size() || (byte(0) & 0xF0) != 0xE0 || (byte(1) & 0xC0) != 0x80 || (byte(2) & 0xC0) != 0x80)
        return false;
    const unsigned code = ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    return code >= 0x800 && (code < 0xD800 || code > 0xDFFF) && code < 0xFFFE;
}

} // namespace

bool isPlainXmlText(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c >= 0x20 && c != '&' && c != ']' && c != '<') { // the common case, ASCII
            ++at;
            continue;
        }
        if (c == ']' && text.substr(at, 3) == "]]>")
            return false;
        if (isPlainThreeByteChar(text, at)) { // the common case in Chinese text
            at += 3;
            continue;
        }
        const size_t length = c == ']' ? 1 : c == '&' || c == '<' ? 0 : xmlCharLength(text.substr(at));
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

namespace {

bool isNameChar(char c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    return letter || (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
}

bool isPlainName(std::string_view name)
{
    if (name.empty() || !isNameChar(name[0], true))
        return false;
    return std::all_of(name.begin() + 1, name.end(), [](char c) { return isNameChar(c, false); });
}

} // namespace

bool isCheckedAttributeName(std::string_view name, const std::vector<std::string>& prefixes)
{
    if (name.size() == 1)
        return isNameChar(name[0], true);
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return isPlainName(name) && name != "xmlns";
    const std::string_view prefix = name.substr(0, colon);
    return isPlainName(prefix) && isPlainName(name.substr(colon + 1)) && prefix != "xmlns"
        && (prefix == "xml" || std::find(prefixes.begin(), prefixes.end(), prefix) != prefixes.end());
}

bool isBoundPrefix(std::string_view prefix, const std::vector<std::string>& prefixes)
{
    return prefix != "xmlns"
        && (prefix == "xml" || std::find(prefixes.begin(), prefixes.end(), prefix) != prefixes.end());
}

bool isPlainAttributeValue(std::string_view value)
{
    for (const char c : value) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return isPlainXmlText(value) && value.find_first_of("<\t\n") == std::string_view::npos;
        if (c < 0x20 || c == '<' || c == '&')
            return false;
    }
    return true;
}

size_t xmlRootStart(std::string_view xml)
{
    size_t at = xml.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        at = xml.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos || xml[at] != '<' || at + 1 >= xml.size())
            return std::string_view::npos;
        std::string_view close;
        if (xml[at + 1] == '?')
            close = "?>";
        else if (xml.substr(at, 4) == "<!--")
            close = "-->";
        else
            return xml[at + 1] == '!' ? std::string_view::npos : at;
        const size_t end = xml.find(close, at + 2);
        if (end == std::string_view::npos)
            return std::string_view::npos;
        at = end + close.size();
    }
}

std::string_view tagAttribute(std::string_view attributes, std::string_view name)
{
    size_t at = 0;
    while ((at = attributes.find(name, at)) != std::string_view::npos) {
        const size_t after = at + name.size();
        const bool starts = at > 0 && isNameEnd(attributes[at - 1]);
        if (starts && after + 1 < attributes.size() && attributes[after] == '='
            && (attributes[after + 1] == '"' || attributes[after + 1] == '\'')) {
            const size_t close = attributes.find(attributes[after + 1], after + 2);
            if (close == std::string_view::npos)
                return {};
            return attributes.substr(after + 2, close - after - 2);
        }
        at = after;
    }
    return {};
}

} // namespace tesvora::bank
