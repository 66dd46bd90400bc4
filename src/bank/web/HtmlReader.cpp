#include <algorithm>
#include <cstring>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include "Readers.h"
#include "common/MemoryWorkbook.h"
#include "web/HtmlPage.h"
#include "web/WebText.h"

namespace tesvora::bank {

namespace {

// What the parser's callbacks reach: the page, and the parser to stop once the page has failed.
struct Parse {
    HtmlPage page;
    htmlParserCtxtPtr context = nullptr;

    void stopIfFailed()
    {
        if (page.failed())
            xmlStopParser(context);
    }
};

void onStart(void* parse, const xmlChar* name, const xmlChar** attributes)
{
    auto& state = *static_cast<Parse*>(parse);
    state.page.start(reinterpret_cast<const char*>(name), reinterpret_cast<const char**>(attributes));
    state.stopIfFailed();
}

void onEnd(void* parse, const xmlChar* name)
{
    auto& state = *static_cast<Parse*>(parse);
    state.page.end(reinterpret_cast<const char*>(name));
    state.stopIfFailed();
}

void onText(void* parse, const xmlChar* text, int length)
{
    auto& state = *static_cast<Parse*>(parse);
    state.page.text(std::string_view(reinterpret_cast<const char*>(text), size_t(length)));
    state.stopIfFailed();
}

void onIgnored(void*, const xmlChar*, int) { }

void onMessage(void*, const char*, ...) { }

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
    // libxml2 2.12 made the error const; a generic lambda takes either form of the callback.
    sax.serror = [](void*, auto) {};
    sax.initialized = 1;
    return sax;
}

struct ContextFree {
    void operator()(htmlParserCtxtPtr context) const { htmlFreeParserCtxt(context); }
};

// The next piece of `text` from `at` for the parser, about 64 KiB. It ends just after a '>': libxml2's
// push parser loses its place in a tag cut between two pieces, and then holds everything back to the
// end. A piece without any '>' ends after white space, else before an entity or a UTF-8 character.
std::string_view nextSlice(std::string_view text, size_t at)
{
    const std::string_view window = text.substr(at, size_t(1) << 16);
    if (at + window.size() == text.size())
        return window;
    if (const size_t close = window.rfind('>'); close != std::string_view::npos)
        return window.substr(0, close + 1);
    if (const size_t space = window.find_last_of(" \t\r\n"); space != std::string_view::npos)
        return window.substr(0, space + 1);
    size_t end = window.size();
    if (const size_t amp = window.rfind('&');
        amp != std::string_view::npos && amp > 0 && end - amp < 32 && window.find(';', amp) == std::string_view::npos)
        end = amp;
    while (end > 1 && (static_cast<unsigned char>(window[end]) & 0xC0) == 0x80)
        --end;
    return window.substr(0, end);
}

// Parses UTF-8 page text in recover mode, as browsers forgive tag soup. The text is let go before the
// sheets are built, so that the two are not held at once.
Expected<std::vector<std::unique_ptr<Sheet>>> readPage(std::string text)
{
    xmlInitParser();
    Parse parse;
    htmlSAXHandler sax = saxHandler();
    std::unique_ptr<htmlParserCtxt, ContextFree> owner(
        htmlCreatePushParserCtxt(&sax, &parse, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8));
    htmlParserCtxtPtr context = parse.context = owner.get();
    if (!context)
        return readError(ReadErrorCode::TooLarge, "html: out of memory");
    htmlCtxtUseOptions(context,
        HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC
            | HTML_PARSE_NODEFDTD);
    for (size_t at = 0; at < text.size() && !parse.page.failed();) {
        const std::string_view slice = nextSlice(text, at);
        htmlParseChunk(context, slice.data(), int(slice.size()), 0);
        // The parser holds text back until it sees the next tag: a long run without one would pile up
        // whole. A void element that shows nothing lets it hand the run out in pieces.
        if (slice.find('<') == std::string_view::npos && at + slice.size() < text.size())
            htmlParseChunk(context, "<wbr/>", 6, 0);
        at += slice.size();
    }
    if (!parse.page.failed())
        htmlParseChunk(context, nullptr, 0, 1);
    owner.reset();
    std::string().swap(text);
    return parse.page.finish();
}

} // namespace

Expected<std::unique_ptr<Workbook>> openHtml(std::string bytes)
{
    try {
        auto text = htmlToUtf8(std::move(bytes));
        if (!text)
            return readError(ReadErrorCode::Undecodable, "html: " + text.error());
        auto sheets = readPage(std::move(*text));
        if (!sheets)
            return tl::unexpected(sheets.error());
        return std::make_unique<MemoryWorkbook>(std::move(*sheets));
    } catch (const std::exception& error) { // out of memory on a hostile file
        return readError(ReadErrorCode::TooLarge, std::string("html: ") + error.what());
    }
}

} // namespace tesvora::bank
