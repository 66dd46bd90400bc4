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

// Whether a checked name's prefix (the text before its colon) is one expat binds: `xml` or one of
// `prefixes`, never xmlns.
bool isBoundPrefix(std::string_view prefix, const std::vector<std::string>& prefixes);

namespace attributeChars {
// Bits saying what a byte may be in a tag's attribute text, looked up once per byte.
enum : unsigned char { First = 1, Later = 2, Space = 4, EndsName = 8, BadInValue = 16, High = 32 };

constexpr std::array<unsigned char, 256> kBits = [] {
    std::array<unsigned char, 256> bits {};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        bits[size_t(c)] = (letter ? First | Later : 0) | ((c >= '0' && c <= '9') || c == '-' || c == '.' ? Later : 0)
            | (space ? Space | EndsName : 0) | (c == '=' ? EndsName : 0)
            | (c < 0x20 || c == '<' || c == '&' ? BadInValue : 0) | (c >= 0x80 ? High : 0);
    }
    return bits;
}();
} // namespace attributeChars

// Walks a tag's attribute text as forEachPlainAttribute does, checking it as expat would:
// names as isCheckedAttributeName says, none twice, values as isPlainAttributeValue says. False
// when anything is otherwise (or past 16 attributes), for expat to judge. One pass over the text:
// it runs for every cell of a sheet.
template <typename Visit>
bool forEachCheckedAttribute(std::string_view text, const std::vector<std::string>& prefixes, Visit visit)
{
    using namespace attributeChars;
    std::array<std::string_view, 16> names;
    size_t count = 0;
    const char* const data = text.data();
    const size_t size = text.size();
    auto bitsAt = [&](size_t at) { return kBits[static_cast<unsigned char>(data[at])]; };
    for (size_t at = 0;;) {
        while (at < size && (bitsAt(at) & Space))
            ++at;
        if (at >= size)
            return true;
        // A name is a plain name, or prefix:local of two, up to '=' or white space.
        auto plainName = [&] {
            if (!(bitsAt(at) & First))
                return false;
            for (++at; at < size && (bitsAt(at) & Later);)
                ++at;
            return true;
        };
        const size_t nameStart = at;
        if (!plainName())
            return false;
        size_t colon = std::string_view::npos;
        if (at < size && data[at] == ':') {
            colon = at++;
            if (at >= size || !plainName())
                return false;
        }
        if (at < size && !(bitsAt(at) & EndsName))
            return false;
        const std::string_view name(data + nameStart, at - nameStart);
        if (colon == std::string_view::npos ? name == "xmlns"
                                            : !isBoundPrefix(name.substr(0, colon - nameStart), prefixes))
            return false;
        while (at < size && (bitsAt(at) & Space))
            ++at;
        if (at + 1 >= size || data[at] != '=')
            return false;
        for (++at; at < size && (bitsAt(at) & Space);)
            ++at;
        if (at >= size || (data[at] != '"' && data[at] != '\''))
            return false;
        const char quote = data[at];
        const size_t valueStart = ++at;
        unsigned seen = 0; // the bits of every byte of the value
        for (; at < size && data[at] != quote; ++at)
            seen |= bitsAt(at);
        if (at >= size)
            return false;
        const std::string_view value(data + valueStart, at - valueStart);
        if ((seen & High) ? !isPlainAttributeValue(value) : (seen & BadInValue) != 0)
            return false;
        for (size_t i = 0; i < count; ++i)
            if (names[i].size() == name.size() && names[i][0] == name[0] && names[i] == name)
                return false;
        if (count == names.size())
            return false;
        names[count++] = name;
        visit(name, value);
        if (++at < size && !(bitsAt(at) & Space))
            return false; // XML wants white space between attributes
    }
}

} // namespace tesvora::bank
