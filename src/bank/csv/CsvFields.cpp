#include "csv/CsvFields.h"

namespace tesvora::bank {

char sniffSeparator(std::string_view text)
{
    size_t commas = 0, tabs = 0, lines = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size() && i < 65536 && lines < 5; ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == '\t')
            ++tabs;
        else if (!quoted && c == '\n')
            ++lines;
    }
    return tabs > commas ? '\t' : ',';
}

bool CsvFields::next(std::string& cell)
{
    cell.clear();
    if (m_at < m_text.size() && m_text[m_at] == '"')
        quotedPart(cell);
    // Runs of plain text are copied whole rather than byte by byte.
    size_t end = m_at;
    while (end < m_text.size() && m_text[end] != m_separator && m_text[end] != '\n' && m_text[end] != '\r')
        ++end;
    cell.append(m_text.substr(m_at, end - m_at));
    m_at = end;
    const char stop = m_at < m_text.size() ? m_text[m_at] : '\n';
    m_at += stop == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n' ? 2 : 1;
    return stop == m_separator;
}

// The quoted start of a field, from its opening quote to its closing one or the end of the text.
void CsvFields::quotedPart(std::string& cell)
{
    ++m_at;
    for (;;) {
        const size_t quote = m_text.find('"', m_at);
        cell.append(m_text.substr(m_at, quote - m_at));
        if (quote == std::string_view::npos) {
            m_at = m_text.size();
            return;
        }
        m_at = quote + 1;
        if (m_at == m_text.size() || m_text[m_at] != '"')
            return;
        cell.push_back('"'); // "" stands for one quote
        ++m_at;
    }
}

} // namespace tesvora::bank
