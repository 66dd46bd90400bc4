#include "xlsx/XlsxPlainRow.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "CellAddress.h"
#include "common/TagScanner.h"

namespace tesvora::bank {

namespace {

bool isSpace(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Text between tags that expat would give unchanged (white space between cells is let through
// whatever it holds, the handler ignores it).
bool isPlainText(std::string_view text)
{
    return isSpace(text) || isPlainXmlText(text);
}

struct CellAttributes {
    std::optional<std::string_view> r, t;
    std::string_view s;
};

// Checks a tag's attributes as expat would and picks out r, t and s.
bool readAttributes(std::string_view text, const std::vector<std::string>& prefixes, CellAttributes& cell)
{
    return forEachCheckedAttribute(text, prefixes, [&](std::string_view name, std::string_view value) {
        if (name == "r")
            cell.r = value;
        else if (name == "t")
            cell.t = value;
        else if (name == "s")
            cell.s = value;
    });
}

int toInt(std::string_view text, int fallback)
{
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// The column of a cell reference as ParseCellAddress reads it, kMaxCols + 1 when it reads none. Every
// cell has one: the common "B12" is read here, anything else by ParseCellAddress.
int columnOf(std::string_view reference)
{
    size_t at = 0;
    int col = 0, row = 0;
    for (; at < reference.size() && at < 3 && reference[at] >= 'A' && reference[at] <= 'Z'; ++at)
        col = col * 26 + (reference[at] - 'A' + 1);
    const size_t letters = at;
    for (; at < reference.size() && at < letters + 7 && reference[at] >= '0' && reference[at] <= '9'; ++at)
        row = row * 10 + (reference[at] - '0');
    if (letters > 0 && at == reference.size() && col <= kMaxCols && row >= 1 && row <= kMaxRows)
        return col;
    const auto address = ParseCellAddress(reference);
    return address ? address->col : kMaxCols + 1;
}

// Follows the tags of one row. Each step reads what it expects and says false on anything else.
class PlainRow {
public:
    PlainRow(std::string_view row, const std::vector<std::string>& prefixes, const XlsxContext& context,
        XlsxRowCells& cells, TextBudget& budget)
        : m_row(row)
        , m_scanner(row, 0, TagScanner::Names::Prefixed)
        , m_prefixes(prefixes)
        , m_context(context)
        , m_cells(cells)
        , m_budget(budget)
    {
    }

    // The row's cells, the strings of an earlier row's `cells` reused.
    bool read()
    {
        const bool plain = readTags();
        m_cells.resize(m_used);
        return plain;
    }

private:
    bool readTags()
    {
        CellAttributes ignored;
        if (!next() || m_tag.kind != Tag::Open || m_tag.name != "row"
            || !readAttributes(m_tag.attributes, m_prefixes, ignored))
            return false;
        while (next()) {
            if (m_tag.kind == Tag::Close)
                return m_tag.name == "row" && m_tag.end == m_row.size() && isSpace(m_tag.attributes);
            if (m_tag.name != "c" || !cell())
                return false;
        }
        return false;
    }

    // The next tag, with the text before it checked.
    bool next()
    {
        const size_t before = m_tag.end;
        return m_scanner.next(m_tag) && isPlainText(m_row.substr(before, m_tag.begin - before));
    }

    // The text up to the close tag of `name`; false when something else comes first.
    bool textUntilClose(std::string_view name, std::string_view& text)
    {
        const size_t from = m_tag.end;
        if (!m_scanner.next(m_tag) || m_tag.kind != Tag::Close || m_tag.name != name || !isSpace(m_tag.attributes))
            return false;
        text = m_row.substr(from, m_tag.begin - from);
        return text.size() <= kMaxCellBytes && isPlainXmlText(text);
    }

    bool cell()
    {
        CellAttributes attributes;
        if (!readAttributes(m_tag.attributes, m_prefixes, attributes))
            return false;
        m_col = attributes.r ? columnOf(*attributes.r) : m_col + 1;
        std::string_view value, inlineText;
        bool hasValue = false, hasInline = false;
        if (m_tag.kind == Tag::Open && !cellBody(value, hasValue, inlineText, hasInline))
            return false;
        const std::string_view type = attributes.t.value_or("n");
        const bool useInline = hasInline && (type == "inlineStr" || (type == "n" && value.empty()));
        if (m_used == m_cells.size())
            m_cells.emplace_back();
        auto& [col, text] = m_cells[m_used];
        const auto assigned = useInline
            ? assignXlsxCellText(m_context, "inlineStr", toInt(attributes.s, 0), inlineText, text)
            : assignXlsxCellText(m_context, type == "inlineStr" ? "str" : type, toInt(attributes.s, 0), value, text);
        if (!assigned)
            return false; // a damaged shared string: expat's pass reports it
        col = m_col;
        const bool kept = !text.empty() && m_col >= 1 && m_col <= kMaxCols;
        m_used += kept;
        // Past the budget the row goes to expat, whose pass reports it TooLarge.
        return !kept || m_budget.take(text.size());
    }

    // <v>, <f> and <is><t>…</t></is> in any order, each once, up to </c>.
    bool cellBody(std::string_view& value, bool& hasValue, std::string_view& inlineText, bool& hasInline)
    {
        bool hasFormula = false;
        CellAttributes ignored;
        while (next()) {
            if (m_tag.kind == Tag::Close)
                return m_tag.name == "c" && isSpace(m_tag.attributes);
            if (!readAttributes(m_tag.attributes, m_prefixes, ignored))
                return false;
            std::string_view text;
            if (m_tag.name == "v" && !hasValue) {
                hasValue = m_tag.kind == Tag::Empty || textUntilClose("v", value);
                if (!hasValue)
                    return false;
            } else if (m_tag.name == "f" && !hasFormula) {
                hasFormula = m_tag.kind == Tag::Empty || textUntilClose("f", text);
                if (!hasFormula)
                    return false;
            } else if (m_tag.name == "is" && m_tag.kind == Tag::Open && !hasInline) {
                hasInline = true;
                if (!inlineString(inlineText))
                    return false;
            } else {
                return false;
            }
        }
        return false;
    }

    // <t>text</t></is>, or </is> alone.
    bool inlineString(std::string_view& text)
    {
        CellAttributes ignored;
        if (!next())
            return false;
        if (m_tag.kind == Tag::Close)
            return m_tag.name == "is" && isSpace(m_tag.attributes);
        if (m_tag.name != "t" || !readAttributes(m_tag.attributes, m_prefixes, ignored))
            return false;
        if (m_tag.kind == Tag::Open && !textUntilClose("t", text))
            return false;
        return next() && m_tag.kind == Tag::Close && m_tag.name == "is" && isSpace(m_tag.attributes);
    }

    std::string_view m_row;
    TagScanner m_scanner;
    Tag m_tag;
    const std::vector<std::string>& m_prefixes;
    const XlsxContext& m_context;
    XlsxRowCells& m_cells;
    TextBudget& m_budget;
    size_t m_used = 0; // cells of m_cells filled so far
    int m_col = 0;
};

} // namespace

bool readPlainXlsxRow(std::string_view row, const std::vector<std::string>& prefixes, const XlsxContext& context,
    XlsxRowCells& cells, TextBudget& budget)
{
    const TextBudget before = budget;
    const bool plain = PlainRow(row, prefixes, context, cells, budget).read();
    if (!plain && !budget.spent())
        budget = before; // expat reads the row again and counts it then
    return plain;
}

} // namespace tesvora::bank
