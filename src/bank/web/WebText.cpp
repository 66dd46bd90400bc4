#include "web/WebText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include <unicode/ustring.h>

#include "common/TextDecoding.h"

namespace tesvora::bank {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr std::string_view kSpreadsheetNs = "urn:schemas-microsoft-com:office:spreadsheet";

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && lower(text.substr(0, prefix.size())) == prefix;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool isValidUtf8(std::string_view bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), int32_t(bytes.size()), &status);
    return status != U_INVALID_CHAR_FOUND && status != U_ILLEGAL_CHAR_FOUND;
}

// The start of a file as UTF-8 text, its BOM dropped (UTF-16 files are converted).
std::string headText(std::string_view bytes)
{
    const std::string_view head = bytes.substr(0, kWebSniffBytes);
    if (head.starts_with(kUtf8Bom))
        return std::string(head.substr(kUtf8Bom.size()));
    const bool le = head.starts_with(kUtf16LeBom), be = head.starts_with(kUtf16BeBom);
    if (!le && !be)
        return std::string(head);
    const std::string_view units = head.substr(2, (head.size() - 2) & ~size_t(1));
    return toUtf8(units, le ? "UTF-16LE" : "UTF-16BE").value_or("");
}

// Skips a document type declaration other than HTML's, with its internal subset: an XML workbook
// with one goes to its reader, which refuses it.
std::string_view skipDoctype(std::string_view text)
{
    if (!startsWithNoCase(text, "<!doctype") || startsWithNoCase(text, "<!doctype html"))
        return text;
    const size_t subset = text.find('['), close = text.find('>');
    const size_t end = subset < close ? text.find("]>", subset) : close;
    if (end == std::string_view::npos)
        return {};
    text.remove_prefix(end + (subset < close ? 2 : 1));
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

// Skips white space, comments, processing instructions and a DOCTYPE, which comments and PIs may
// follow; notes an mso-application PI naming Excel.
std::string_view skipProlog(std::string_view text, bool& excelPi)
{
    for (bool doctype = false;;) {
        while (!text.empty() && isSpace(text.front()))
            text.remove_prefix(1);
        const bool comment = text.starts_with("<!--"), pi = text.starts_with("<?");
        if (!comment && !pi) {
            const std::string_view after = doctype ? text : skipDoctype(text);
            if (after.size() == text.size() || after.empty())
                return after;
            text = after;
            doctype = true;
            continue;
        }
        const size_t end = text.find(comment ? "-->" : "?>");
        if (end == std::string_view::npos)
            return {};
        const std::string_view tag = text.substr(0, end);
        if (pi && tag.find("mso-application") != std::string_view::npos
            && tag.find("Excel.Sheet") != std::string_view::npos)
            excelPi = true;
        text.remove_prefix(end + (comment ? 3 : 2));
    }
}

bool opensHtml(std::string_view text)
{
    static constexpr std::array kStarts = { "<!doctype html", "<html", "<head", "<body", "<table", "<meta", "<title",
        "<style", "<link", "<script", "<p", "<div", "<span", "<font", "<center", "<form", "<br", "<h1", "<h2", "<h3" };
    for (std::string_view start : kStarts) {
        if (startsWithNoCase(text, start) && text.size() > start.size()
            && (isSpace(text[start.size()]) || text[start.size()] == '>' || text[start.size()] == '/'))
            return true;
    }
    return false;
}

// "<Workbook" or "<ss:Workbook" (any prefix) as the first element.
bool opensWorkbook(std::string_view text)
{
    if (!text.starts_with("<"))
        return false;
    const size_t nameEnd = text.find_first_of(" \t\r\n/>");
    std::string_view name = text.substr(1, nameEnd == std::string_view::npos ? text.size() : nameEnd - 1);
    if (const size_t colon = name.find(':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    return name == "Workbook";
}

// The charset a <meta charset=…> or <meta http-equiv content="…; charset=…"> declares, lower case.
std::string metaCharset(std::string_view bytes)
{
    const std::string head = lower(bytes.substr(0, kWebSniffBytes));
    for (size_t at = head.find("<meta"); at != std::string::npos; at = head.find("<meta", at + 5)) {
        const size_t end = std::min(head.find('>', at), head.size());
        size_t key = head.find("charset", at);
        if (key == std::string::npos || key > end)
            continue;
        key += 7;
        while (key < end && (isSpace(head[key]) || head[key] == '='))
            ++key;
        while (key < end && (head[key] == '"' || head[key] == '\''))
            ++key;
        const size_t stop = head.find_first_of("\"'; \t\r\n/>", key);
        const std::string label = head.substr(key, std::min(stop, end) - key);
        if (!label.empty())
            return label;
    }
    return {};
}

// The ICU name for a charset label, folding the labels that mean GBK into its superset GB18030.
std::string icuCharset(const std::string& label)
{
    static constexpr std::array kGbk
        = { "gb2312", "gbk", "x-gbk", "gb18030", "cp936", "windows-936", "chinese", "csgb2312", "euc-cn" };
    if (std::find(kGbk.begin(), kGbk.end(), label) != kGbk.end())
        return "GB18030";
    if (label == "iso-8859-1" || label == "latin1" || label == "us-ascii" || label == "ascii")
        return "windows-1252"; // as browsers read these labels
    return label;
}

bool isUtf8Label(const std::string& label)
{
    return label.empty() || label == "utf-8" || label == "utf8" || label.starts_with("utf-16")
        || label.starts_with("unicode");
}

} // namespace

WebFormat sniffWebFormat(std::string_view bytes)
{
    const std::string head = headText(bytes);
    bool excelPi = false;
    const std::string_view start = skipProlog(head, excelPi);
    if (opensHtml(start))
        return WebFormat::Html;
    if (excelPi || (opensWorkbook(start) && head.find(kSpreadsheetNs) != std::string::npos))
        return WebFormat::SpreadsheetMl;
    return WebFormat::None;
}

Decoded htmlToUtf8(std::string bytes)
{
    const std::string_view view(bytes);
    if (view.starts_with(kUtf8Bom))
        return toUtf8(view.substr(kUtf8Bom.size()), "UTF-8");
    if (view.starts_with(kUtf16LeBom) || view.starts_with(kUtf16BeBom))
        return toUtf8(view.substr(2), view.starts_with(kUtf16LeBom) ? "UTF-16LE" : "UTF-16BE");
    const std::string label = metaCharset(view);
    if (isUtf8Label(label)) {
        if (isValidUtf8(view))
            return bytes;
        return toUtf8(view, "GB18030");
    }
    if (auto text = toUtf8(view, icuCharset(label).c_str()))
        return text;
    return toUtf8(view, isValidUtf8(view) ? "UTF-8" : "GB18030"); // a label ICU does not know
}

std::string xmlToReadableEncoding(std::string bytes)
{
    const std::string_view view(bytes);
    if (!view.starts_with("<?xml"))
        return bytes; // with a BOM or without a declaration: expat decides
    const size_t declEnd = view.find("?>");
    if (declEnd == std::string_view::npos || declEnd > 1024)
        return bytes;
    const std::string decl = lower(view.substr(0, declEnd));
    const size_t key = decl.find("encoding");
    if (key == std::string::npos)
        return bytes;
    const size_t open = decl.find_first_of("\"'", key);
    const size_t close = open == std::string::npos ? open : decl.find(decl[open], open + 1);
    if (close == std::string::npos)
        return bytes;
    const std::string label = decl.substr(open + 1, close - open - 1);
    if (label == "utf-8" || label == "utf-16" || label == "iso-8859-1" || label == "us-ascii")
        return bytes;
    auto text = toUtf8(view.substr(declEnd + 2), icuCharset(label).c_str());
    if (!text)
        return bytes;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + *text;
}

} // namespace tesvora::bank
