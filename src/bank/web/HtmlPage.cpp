#include "web/HtmlPage.h"

#include <algorithm>
#include <array>

#include "Limits.h"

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

const char* attribute(const char** attributes, std::string_view name)
{
    for (; attributes != nullptr && attributes[0] != nullptr; attributes += 2) {
        if (name == attributes[0])
            return attributes[1] != nullptr ? attributes[1] : "";
    }
    return nullptr;
}

} // namespace

void HtmlPage::start(std::string_view name, const char** attributes)
{
    if (++m_depth > kMaxXmlDepth)
        return fail({ ReadErrorCode::Corrupt, "html: elements nested deeper than " + std::to_string(kMaxXmlDepth) });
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

void HtmlPage::end(std::string_view name)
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

void HtmlPage::text(std::string_view data)
{
    if (m_hiddenFrom == 0 && textTarget())
        textTarget()->text(data, m_preFrom > 0);
}

Expected<std::vector<std::unique_ptr<Sheet>>> HtmlPage::finish()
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

void HtmlPage::startTable()
{
    if (m_tables >= kMaxSheets)
        return fail({ ReadErrorCode::TooLarge, "html: more than " + std::to_string(kMaxSheets) + " tables" });
    if (textTarget())
        textTarget()->blockBoundary();
    m_open.emplace_back(m_tables++, m_depth);
}

void HtmlPage::rowGroupBoundary(HtmlTable& table)
{
    check(table.endCell());
    table.rowGroupBoundary();
}

void HtmlPage::endTable()
{
    check(m_open.back().endCell());
    m_done.push_back(std::move(m_open.back()));
    m_open.pop_back();
    m_captionFrom = 0;
    if (textTarget())
        textTarget()->blockBoundary();
}

// The caption or cell of the innermost open table that text goes to; nullptr outside both.
HtmlCellText* HtmlPage::textTarget()
{
    if (m_open.empty())
        return nullptr;
    if (m_captionFrom > 0)
        return &m_open.back().caption();
    return m_open.back().cellOpen() ? &m_open.back().cellText() : nullptr;
}

void HtmlPage::check(const Expected<void>& step)
{
    if (!step)
        fail(step.error());
}

void HtmlPage::fail(ReadError error)
{
    if (!m_failure)
        m_failure = std::move(error);
}

} // namespace tesvora::bank
