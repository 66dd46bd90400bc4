#include "ods/OdsPlainRow.h"

#include <algorithm>

#include "CellAddress.h"
#include "common/GeneralNumber.h"
#include "common/TagScanner.h"
#include "ods/OdsCell.h"
#include "ods/OdsNames.h"
#include "ods/OdsRowScan.h"

namespace tesvora::bank {

namespace {

constexpr std::string_view kCalcextNs = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

bool isSpace(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

struct CellAttributes {
    std::string_view type, shown, value, dateValue, timeValue, booleanValue;
    bool formula = false;
    int repeat = 1;
};

// Follows the tags of one row. Each step reads what it expects and says false on anything else.
class PlainRow {
public:
    PlainRow(std::string_view row, const OdsPrefixes& prefixes, std::vector<OdsRowCell>& cells)
        : m_row(row)
        , m_scanner(row, 0, TagScanner::Names::Prefixed)
        , m_prefixes(prefixes)
        , m_shownName(prefixes.calcext + ":value-type")
        , m_cells(cells)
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
        if (!next() || m_tag.kind != Tag::Open || m_tag.name != "table:table-row" || !checked(m_tag.attributes))
            return false;
        while (next()) {
            if (m_tag.kind == Tag::Close)
                return m_tag.name == "table:table-row" && m_tag.end == m_row.size() && isSpace(m_tag.attributes);
            if ((m_tag.name != "table:table-cell" && m_tag.name != "table:covered-table-cell") || !cell())
                return false;
        }
        return false;
    }

    bool next()
    {
        const size_t before = m_tag.end;
        const std::string_view text = m_row.substr(before, m_tag.begin - before);
        return m_scanner.next(m_tag) && (isSpace(m_row.substr(before, m_tag.begin - before)) || isPlainXmlText(text));
    }

    bool checked(std::string_view attributes)
    {
        return forEachCheckedAttribute(attributes, m_prefixes.declared, [](std::string_view, std::string_view) {});
    }

    bool readCellAttributes(CellAttributes& cell)
    {
        bool repeatPlain = true;
        const bool plain = forEachCheckedAttribute(
            m_tag.attributes, m_prefixes.declared, [&](std::string_view name, std::string_view value) {
                if (name == "office:value-type")
                    cell.type = value;
                else if (name == m_shownName)
                    cell.shown = value;
                else if (name == "office:value")
                    cell.value = value;
                else if (name == "office:date-value")
                    cell.dateValue = value;
                else if (name == "office:time-value")
                    cell.timeValue = value;
                else if (name == "office:boolean-value")
                    cell.booleanValue = value;
                else if (name == "table:number-columns-repeated")
                    repeatPlain = readRepeat(value, cell.repeat);
                else if (name == "table:formula")
                    cell.formula = true;
            });
        return plain && repeatPlain;
    }

    // As plainRepeat reads a repeat count: plain digits, clamped to 1 .. kMaxRows.
    static bool readRepeat(std::string_view text, int& count)
    {
        long value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9')
                return false; // a sign, space or entity: strtol's reading is left to the full parse
            value = std::min<long>(value * 10 + (c - '0'), kMaxRows);
        }
        count = int(std::max<long>(value, 1));
        return !text.empty();
    }

    bool cell()
    {
        const std::string_view name = m_tag.name;
        CellAttributes attributes;
        if (!readCellAttributes(attributes))
            return false;
        std::string_view paragraph;
        if (m_tag.kind == Tag::Open && !cellBody(name, paragraph))
            return false;
        if (m_used == m_cells.size())
            m_cells.emplace_back();
        OdsRowCell& out = m_cells[m_used];
        if (name == "table:table-cell")
            cellText(attributes, paragraph, out.text);
        else
            out.text.clear();
        if (!out.text.empty() && m_col < kMaxCols) {
            out.col = m_col + 1;
            out.repeat = std::min(attributes.repeat, kMaxCols - m_col);
            ++m_used;
        }
        m_col = std::min(m_col + attributes.repeat, kMaxCols);
        return true;
    }

    // odsCellText, with the string cells and the numbers written as General shows them (most cells)
    // assigned into `out` without a new string.
    static void cellText(const CellAttributes& attributes, std::string_view paragraph, std::string& out)
    {
        const std::string_view type = attributes.type;
        const std::string_view shown = odsShownType(attributes.shown, attributes.formula, paragraph);
        if (type == "string") {
            out.assign(paragraph);
        } else if ((type == "float" || type == "percentage" || type == "currency") && shown != "error"
            && isGeneralNumberText(attributes.value)) {
            out.assign(attributes.value);
        } else {
            const std::string_view value = type == "date" ? attributes.dateValue
                : type == "time"                          ? attributes.timeValue
                : type == "boolean"                       ? attributes.booleanValue
                                                          : attributes.value;
            out = odsCellText(type, shown, value, std::string(paragraph));
        }
    }

    // Nothing, or one <text:p>text</text:p>, up to the cell's end tag.
    bool cellBody(std::string_view cell, std::string_view& paragraph)
    {
        if (!next())
            return false;
        if (m_tag.kind == Tag::Close)
            return m_tag.name == cell && isSpace(m_tag.attributes);
        if (m_tag.kind != Tag::Open || m_tag.name != "text:p" || !checked(m_tag.attributes))
            return false;
        const size_t from = m_tag.end;
        if (!m_scanner.next(m_tag) || m_tag.kind != Tag::Close || m_tag.name != "text:p" || !isSpace(m_tag.attributes))
            return false;
        paragraph = m_row.substr(from, m_tag.begin - from);
        if (paragraph.size() > kMaxCellBytes || !isPlainXmlText(paragraph))
            return false;
        return next() && m_tag.kind == Tag::Close && m_tag.name == cell && isSpace(m_tag.attributes);
    }

    std::string_view m_row;
    TagScanner m_scanner;
    Tag m_tag;
    const OdsPrefixes& m_prefixes;
    std::string m_shownName;
    std::vector<OdsRowCell>& m_cells;
    size_t m_used = 0; // cells of m_cells filled so far
    int m_col = 0;
};

} // namespace

OdsPrefixes odsPrefixes(std::string_view root)
{
    OdsPrefixes prefixes;
    std::vector<std::string_view> uris;
    bool once = true;
    const size_t space = root.find_first_of(" \t\r\n");
    const size_t end = root.rfind('>');
    if (space == std::string_view::npos || end == std::string_view::npos || end < space)
        return {};
    const bool plain
        = forEachPlainAttribute(root.substr(space, end - space), [&](std::string_view name, std::string_view uri) {
              if (!name.starts_with("xmlns:"))
                  return;
              once = once && std::find(uris.begin(), uris.end(), uri) == uris.end();
              uris.push_back(uri);
              prefixes.declared.emplace_back(name.substr(6));
              if (uri == kCalcextNs)
                  prefixes.calcext = name.substr(6);
          });
    return plain && once ? prefixes : OdsPrefixes {};
}

bool readPlainOdsRow(std::string_view row, const OdsPrefixes& prefixes, std::vector<OdsRowCell>& cells)
{
    if (prefixes.declared.empty()) {
        cells.clear();
        return false;
    }
    return PlainRow(row, prefixes, cells).read();
}

} // namespace tesvora::bank
