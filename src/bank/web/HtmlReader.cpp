#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include "Readers.h"
#include "common/MemoryWorkbook.h"
#include "web/HtmlTable.h"
#include "web/WebText.h"

namespace tesvora::bank {

namespace {

// Elements that start a line of their own inside a cell.
bool isBlock(std::string_view name)
{
    static constexpr std::array kBlocks = { "address", "article", "aside", "blockquote", "center", "dd", "details",
        "dir", "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5",
        "h6", "header", "hr", "li", "main", "menu", "nav", "ol", "p", "pre", "section", "summary", "table", "ul" };
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

// Elements whose content a browser does not show as text.
bool isHidden(std::string_view name)
{
    return name == "script" || name == "style" || name == "template" || name == "head" || name == "select";
}

const char* attribute(const xmlChar** attributes, std::string_view name)
{
    for (; attributes != nullptr && attributes[0] != nullptr; attributes += 2) {
        if (name == reinterpret_cast<const char*>(attributes[0]))
            return attributes[1] != nullptr ? reinterpret_cast<const char*>(attributes[1]) : "";
    }
    return nullptr;
}

// Follows the parser's elements: a stack of the tables open around the current element, the cell
// or caption that text goes to, and the tables already closed.
class PageReader {
public:
    explicit PageReader(htmlParserCtxtPtr* context)
        : m_context(context)
    {
    }

    void start(std::string_view name, const xmlChar** attributes)
    {
        if (++m_depth > kMaxXmlDepth)
            return fail(
                { ReadErrorCode::Corrupt, "html: elements nested deeper than " + std::to_string(kMaxXmlDepth) });
        if (m_hiddenFrom > 0)
            return;
        if (isHidden(name)) {
            m_hiddenFrom = m_depth;
            return;
        }
        if (name == "pre" && m_preFrom == 0)
            m_preFrom = m_depth;
        if (name == "table")
            return startTable();
        if (m_open.empty())
            return;
        HtmlTable& table = m_open.back();
        if (name == "td" || name == "th")
            check(table.startCell(m_depth, attribute(attributes, "colspan"), attribute(attributes, "rowspan")));
        else if (name == "tr")
            check(table.startRow());
        else if (name == "thead" || name == "tbody" || name == "tfoot")
            rowGroupBoundary(table);
        else if (name == "caption" && m_captionFrom == 0)
            m_captionFrom = m_depth;
        else if (name == "br" && textTarget())
            textTarget()->lineBreak();
        else if (isBlock(name) && textTarget())
            textTarget()->blockBoundary();
    }

    void end(std::string_view name)
    {
        const int depth = m_depth--;
        if (m_hiddenFrom > 0) {
            if (depth == m_hiddenFrom)
                m_hiddenFrom = 0;
            return;
        }
        if (depth == m_preFrom)
            m_preFrom = 0;
        if (m_open.empty())
            return;
        HtmlTable& table = m_open.back();
        if (name == "table" && depth == table.depth())
            return endTable();
        if (depth == m_captionFrom)
            m_captionFrom = 0;
        else if (table.cellOpen() && depth == table.cellDepth())
            check(table.endCell());
        else if (name == "tr")
            table.endRow();
        else if (name == "thead" || name == "tbody" || name == "tfoot")
            rowGroupBoundary(table);
        else if (isBlock(name) && textTarget())
            textTarget()->blockBoundary();
    }

    void text(std::string_view data)
    {
        if (m_hiddenFrom == 0 && textTarget())
            textTarget()->text(data, m_preFrom > 0);
    }

    // The page's tables as sheets in the order they start; tables without text are left out unless
    // every table is empty, when the first one stands as an empty sheet. Unsupported for no table.
    Expected<std::vector<std::unique_ptr<Sheet>>> finish()
    {
        while (!m_open.empty() && !m_failure)
            endTable();
        if (m_failure)
            return tl::unexpected(*m_failure);
        if (m_done.empty())
            return readError(ReadErrorCode::Unsupported, "html: a web page without any table");
        std::sort(m_done.begin(), m_done.end(), [](const auto& a, const auto& b) { return a.order() < b.order(); });
        std::vector<std::unique_ptr<Sheet>> sheets;
        for (HtmlTable& table : m_done) {
            if (table.cellCount() > 0)
                sheets.push_back(table.takeSheet("Sheet" + std::to_string(sheets.size() + 1)));
        }
        if (sheets.empty())
            sheets.push_back(m_done.front().takeSheet("Sheet1"));
        return sheets;
    }

    bool failed() const { return m_failure.has_value(); }

private:
    void startTable()
    {
        if (m_tables >= kMaxSheets)
            return fail({ ReadErrorCode::TooLarge, "html: more than " + std::to_string(kMaxSheets) + " tables" });
        if (textTarget())
            textTarget()->blockBoundary();
        m_open.emplace_back(m_tables++, m_depth);
    }

    void rowGroupBoundary(HtmlTable& table)
    {
        check(table.endCell());
        table.rowGroupBoundary();
    }

    void endTable()
    {
        check(m_open.back().endCell());
        m_done.push_back(std::move(m_open.back()));
        m_open.pop_back();
        m_captionFrom = 0;
        if (textTarget())
            textTarget()->blockBoundary();
    }

    // The caption or cell of the innermost open table that text goes to; nullptr outside both.
    HtmlCellText* textTarget()
    {
        if (m_open.empty())
            return nullptr;
        if (m_captionFrom > 0)
            return &m_open.back().caption();
        return m_open.back().cellOpen() ? &m_open.back().cellText() : nullptr;
    }

    void check(const Expected<void>& step)
    {
        if (!step)
            fail(step.error());
    }

    void fail(ReadError error)
    {
        if (!m_failure)
            m_failure = std::move(error);
        if (*m_context)
            xmlStopParser(*m_context);
    }

    htmlParserCtxtPtr* m_context;
    int m_depth = 0;
    int m_hiddenFrom = 0;
    int m_preFrom = 0;
    int m_captionFrom = 0;
    int m_tables = 0;
    std::vector<HtmlTable> m_open;
    std::vector<HtmlTable> m_done;
    std::optional<ReadError> m_failure;
};

void onStart(void* reader, const xmlChar* name, const xmlChar** attributes)
{
    static_cast<PageReader*>(reader)->start(reinterpret_cast<const char*>(name), attributes);
}

void onEnd(void* reader, const xmlChar* name)
{
    static_cast<PageReader*>(reader)->end(reinterpret_cast<const char*>(name));
}

void onText(void* reader, const xmlChar* text, int length)
{
    static_cast<PageReader*>(reader)->text(std::string_view(reinterpret_cast<const char*>(text), size_t(length)));
}

void onIgnored(void*, const xmlChar*, int) { }

void onMessage(void*, const char*, ...) { }

void onStructuredError(void*, xmlErrorPtr) { }

// Only the events the reader follows; no entity, DTD or network callbacks, so nothing is loaded.
htmlSAXHandler saxHandler()
{
    htmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.startElement = onStart;
    sax.endElement = onEnd;
    sax.characters = onText;
    sax.ignorableWhitespace = onText;
    sax.cdataBlock = onIgnored;
    sax.warning = onMessage;
    sax.error = onMessage;
    sax.fatalError = onMessage;
    sax.serror = onStructuredError;
    sax.initialized = 1;
    return sax;
}

struct ContextFree {
    void operator()(htmlParserCtxtPtr context) const { htmlFreeParserCtxt(context); }
};

// The next piece of `text` from `at` for the parser: about a megabyte, ending on a UTF-8 character.
std::string_view nextSlice(std::string_view text, size_t at)
{
    size_t end = std::min(at + (size_t(1) << 20), text.size());
    while (end < text.size() && end > at + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(at, end - at);
}

// Parses UTF-8 page text in recover mode, as browsers forgive tag soup. The text is let go before the
// sheets are built, so that the two are not held at once.
Expected<std::vector<std::unique_ptr<Sheet>>> readPage(std::string text)
{
    xmlInitParser();
    htmlParserCtxtPtr context = nullptr;
    PageReader reader(&context);
    htmlSAXHandler sax = saxHandler();
    std::unique_ptr<htmlParserCtxt, ContextFree> owner(
        htmlCreatePushParserCtxt(&sax, &reader, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8));
    context = owner.get();
    if (!context)
        return readError(ReadErrorCode::TooLarge, "html: out of memory");
    htmlCtxtUseOptions(context,
        HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC
            | HTML_PARSE_NODEFDTD);
    for (size_t at = 0; at < text.size() && !reader.failed();) {
        const std::string_view slice = nextSlice(text, at);
        htmlParseChunk(context, slice.data(), int(slice.size()), 0);
        // The parser holds text back until it sees the next tag: a long run without one would pile up
        // whole. A void element that shows nothing lets it hand the run out in pieces.
        if (slice.find('<') == std::string_view::npos)
            htmlParseChunk(context, "<wbr>", 5, 0);
        at += slice.size();
    }
    if (!reader.failed())
        htmlParseChunk(context, nullptr, 0, 1);
    owner.reset();
    context = nullptr;
    std::string().swap(text);
    return reader.finish();
}

} // namespace

Expected<std::unique_ptr<Workbook>> openHtml(std::string bytes)
{
    try {
        auto text = htmlToUtf8(std::move(bytes));
        if (!text)
            return readError(ReadErrorCode::TooLarge, "html: text cannot be decoded");
        auto sheets = readPage(std::move(*text));
        if (!sheets)
            return tl::unexpected(sheets.error());
        return std::make_unique<MemoryWorkbook>(std::move(*sheets));
    } catch (const std::exception& error) { // out of memory on a hostile file
        return readError(ReadErrorCode::TooLarge, std::string("html: ") + error.what());
    }
}

} // namespace tesvora::bank
