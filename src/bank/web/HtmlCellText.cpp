#include "web/HtmlCellText.h"

#include <algorithm>

#include "Limits.h"
#include "common/XmlParser.h"

namespace tesvora::bank {

namespace {

// The white space HTML collapses; a no-break space is not among it.
bool isHtmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string_view text, std::string_view from, char to)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0;;) {
        const size_t hit = text.find(from, at);
        out.append(text.substr(at, hit - at));
        if (hit == std::string_view::npos)
            return out;
        out.push_back(to);
        at = hit + from.size();
    }
}

} // namespace

void HtmlCellText::text(std::string_view data, bool preformatted)
{
    size_t at = 0;
    while (at < data.size()) {
        if (!preformatted && isHtmlSpace(data[at])) {
            m_space = true;
            ++at;
            continue;
        }
        size_t end = at;
        while (end < data.size() && (preformatted || !isHtmlSpace(data[end])))
            ++end;
        flushPending();
        appendCapped(m_text, data.substr(at, end - at), kMaxCellBytes);
        at = end;
    }
}

void HtmlCellText::lineBreak()
{
    m_breaks = std::min(m_breaks + 1, kMaxCellBytes);
    m_space = false;
}

void HtmlCellText::blockBoundary()
{
    m_block = true;
    m_space = false;
}

void HtmlCellText::flushPending()
{
    if (!m_text.empty() && (m_breaks > 0 || m_block))
        appendCapped(m_text, std::string(std::max<size_t>(m_breaks, 1), '\n'), kMaxCellBytes);
    else if (!m_text.empty() && m_space)
        appendCapped(m_text, " ", kMaxCellBytes);
    m_breaks = 0;
    m_block = m_space = false;
}

std::string HtmlCellText::finish()
{
    const std::string text = replaced(replaced(m_text, "\xC2\xA0", ' '), "\r\n", '\n');
    m_text.clear();
    m_breaks = 0;
    m_block = m_space = false;
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace tesvora::bank
