#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesvora::bank {

// One tag found by TagScanner; offsets are into the scanned text.
struct Tag {
    enum Kind { Open, Close, Empty };
    Kind kind = Open;
    std::string_view name; // as written, without '<', '/' or attributes
    std::string_view attributes; // the text between the name and '>' (or "/>")
    size_t begin = 0; // offset of '<'
    size_t end = 0; // offset just past '>'
};

// A quick pass over XML that only finds plain tags, for indexing big parts before
// expat parses the few pieces asked for. It does not check the XML: anything
// beyond plain tags and text (comments, CDATA, processing instructions, declarations,
// prefixed names unless allowed, an unterminated tag) makes it stop and report unusual(),
// so the caller can fall back to a full parse.
class TagScanner {
public:
    enum class Names { Plain, Prefixed }; // Prefixed keeps "table:table-row" whole as the name

    TagScanner(std::string_view xml, size_t from, Names names = Names::Plain)
        : m_xml(xml)
        , m_at(from)
        , m_prefixed(names == Names::Prefixed)
    {
    }

    // The next tag; false at the end of the text or on anything unusual.
    bool next(Tag& tag);

    bool unusual() const { return m_unusual; }

    // Whether text (not another tag) follows the tag.
    bool textFollows(const Tag& tag) const { return tag.end < m_xml.size() && m_xml[tag.end] != '<'; }

private:
    bool fail();
    bool readName(size_t& at, std::string_view& name);

    std::string_view m_xml;
    size_t m_at;
    bool m_prefixed;
    bool m_unusual = false;
};

// Where the root element's start tag begins: past a UTF-8 byte order mark, the XML declaration,
// comments, processing instructions and white space; npos when anything else comes first
// (a DOCTYPE, text) or the text ends.
size_t xmlRootStart(std::string_view xml);

// Whether `text`, as character data between tags, is what an XML parser would give unchanged:
// valid UTF-8 of characters XML allows, with no reference, carriage return or "]]>". Text that
// is not needs the parser (to decode it or to refuse it).
bool isPlainXmlText(std::string_view text);

// The value of attribute `name` inside a tag's attribute text, without entity decoding;
// empty when absent.
std::string_view tagAttribute(std::string_view attributes, std::string_view name);

// Walks a tag's attribute text (name="value" pairs; values not decoded), calling
// visit(name, value) for each. False when the text is not plainly laid out (then the pairs
// visited so far mean nothing).
template <typename Visit> bool forEachPlainAttribute(std::string_view text, Visit visit)
{
    auto space = [&](size_t at) {
        return at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n');
    };
    for (size_t at = 0;;) {
        while (space(at))
            ++at;
        if (at >= text.size())
            return true;
        const size_t nameStart = at;
        while (at < text.size() && text[at] != '=' && !space(at))
            ++at;
        const std::string_view name = text.substr(nameStart, at - nameStart);
        while (space(at))
            ++at;
        if (at + 1 >= text.size() || text[at] != '=')
            return false;
        for (++at; space(at);)
            ++at;
        if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
            return false;
        size_t close = at + 1; // values are short: a loop beats a call to memchr
        while (close < text.size() && text[close] != text[at])
            ++close;
        if (close >= text.size())
            return false;
        visit(name, text.substr(at + 1, close - at - 1));
        at = close + 1;
        if (at < text.size() && !space(at))
            return false; // XML wants white space between attributes
    }
}

// Whether expat takes an attribute name as it is: plain, or prefix:local with a prefix among
// `prefixes` (or xml); never a namespace declaration.
bool isCheckedAttributeName(std::string_view name, const std::vector<std::string>& prefixes);

// Whether expat gives an attribute value unchanged: valid UTF-8 with no reference, '<' or
// character it rewrites to a space.
bool isPlainAttributeValue(std::string_view value);

// Walks a tag's attribute text as forEachPlainAttribute does, checking it as expat would:
// names as isCheckedAttributeName says, none twice, values as isPlainAttributeValue says. False
// when anything is otherwise (or past 16 attributes), for expat to judge.
template <typename Visit>
bool forEachCheckedAttribute(std::string_view text, const std::vector<std::string>& prefixes, Visit visit)
{
    std::array<std::string_view, 16> names;
    size_t count = 0;
    bool plain = true;
    const bool laidOut = forEachPlainAttribute(text, [&](std::string_view name, std::string_view value) {
        plain = plain && count < names.size() && isPlainAttributeValue(value) && isCheckedAttributeName(name, prefixes)
            && std::find(names.begin(), names.begin() + count, name) == names.begin() + count;
        if (plain) {
            names[count++] = name;
            visit(name, value);
        }
    });
    return laidOut && plain;
}

} // namespace tesvora::bank
