#include "xlsx/XlsxCells.h"

#include <charconv>
#include <cstdlib>

#include "CellAddress.h"
#include "Readers.h"
#include "common/GeneralNumber.h"
#include "common/IsoDate.h"

namespace tesvora::bank {

namespace {

int parseInt(std::string_view text, int fallback)
{
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

bool isDateStyle(const XlsxContext& context, int style)
{
    return style >= 0 && size_t(style) < context.dateStyles.size() && context.dateStyles[size_t(style)] >= 0;
}

std::string numberText(const XlsxContext& context, int style, std::string_view value)
{
    if (!isDateStyle(context, style) && isGeneralNumberText(value))
        return std::string(value);
    const auto number = parseNumber(value);
    if (!number)
        return std::string(value); // not a number after all: show what is there
    if (isDateStyle(context, style))
        return formatSerialDate(*number, DateKind(context.dateStyles[size_t(style)]), context.date1904);
    return formatNumber(*number);
}

} // namespace

Expected<std::string> xlsxCellText(const XlsxContext& context, std::string_view type, int style, std::string_view value)
{
    if (type == "s")
        return context.strings.at(parseInt(value, -1));
    if (type == "inlineStr" || type == "str")
        return decodeXlsxEscapes(value);
    if (type == "b")
        return value.empty() ? "" : value == "1" || value == "true" ? "TRUE" : "FALSE";
    if (type == "e")
        return std::string(value);
    if (type == "d")
        return formatIsoDate(value);
    return numberText(context, style, value);
}

Expected<void> assignXlsxCellText(
    const XlsxContext& context, std::string_view type, int style, std::string_view value, std::string& out)
{
    if (type == "s")
        return context.strings.assignTo(parseInt(value, -1), out);
    if (type == "n" && !isDateStyle(context, style) && isGeneralNumberText(value)) {
        out.assign(value);
        return {};
    }
    auto text = xlsxCellText(context, type, style, value);
    if (!text)
        return tl::unexpected(text.error());
    out = std::move(*text);
    return {};
}

SheetCellHandler::SheetCellHandler(const XlsxContext& context, Sink sink, int row)
    : m_context(context)
    , m_sink(std::move(sink))
    , m_row(row)
{
}

void SheetCellHandler::start(std::string_view name, const char** attributes)
{
    const std::string_view local = localName(name);
    if (local == "row") {
        const char* r = findAttribute(attributes, "r");
        m_row = r != nullptr ? parseInt(r, kMaxRows + 1) : m_row + 1;
        m_col = 0;
    } else if (local == "c") {
        startCell(attributes);
    } else if (local == "rPh") {
        ++m_phonetic;
    } else if (local == "is" && m_inCell) {
        m_inInline = m_hasInline = true;
    } else if (m_inCell && m_phonetic == 0 && local == "v") {
        m_collect = &m_value;
    } else if (m_inInline && m_phonetic == 0 && local == "t") {
        m_collect = &m_inline;
    }
}

void SheetCellHandler::startCell(const char** attributes)
{
    const char* r = findAttribute(attributes, "r");
    const auto address = r != nullptr ? ParseCellAddress(r) : std::nullopt;
    m_col = address ? address->col : r != nullptr ? kMaxCols + 1 : m_col + 1;
    const char* type = findAttribute(attributes, "t");
    m_type = type != nullptr ? type : "n";
    const char* style = findAttribute(attributes, "s");
    m_style = style != nullptr ? parseInt(style, 0) : 0;
    m_value.clear();
    m_inline.clear();
    m_inCell = true;
    m_inInline = m_hasInline = false;
}

void SheetCellHandler::end(std::string_view name)
{
    const std::string_view local = localName(name);
    if (local == "v" || local == "t") {
        m_collect = nullptr;
    } else if (local == "rPh") {
        --m_phonetic;
    } else if (local == "is") {
        m_inInline = false;
    } else if (local == "c" && m_inCell) {
        m_inCell = false;
        if (m_row < 1 || m_row > kMaxRows || m_col < 1 || m_col > kMaxCols)
            return; // outside any sheet: ignored
        endCell();
    }
}

// An inline string is its <is> text; a cell holding <is> without saying its type is one too
// when it has no <v>.
void SheetCellHandler::endCell()
{
    const bool inlineText = m_hasInline && (m_type == "inlineStr" || (m_type == "n" && m_value.empty()));
    auto cell = inlineText ? xlsxCellText(m_context, "inlineStr", m_style, m_inline)
                           : xlsxCellText(m_context, m_type == "inlineStr" ? "str" : m_type, m_style, m_value);
    if (!cell)
        return fail(cell.error());
    if (m_budget != nullptr && !m_budget->take(cell->size()))
        return fail(m_budget->error("xlsx sheet"));
    if (!cell->empty())
        m_sink(m_row, m_col, std::move(*cell));
}

void SheetCellHandler::text(std::string_view data)
{
    if (m_collect != nullptr)
        appendCapped(*m_collect, data, kMaxCellBytes);
}

} // namespace tesvora::bank
