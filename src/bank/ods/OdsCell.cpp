#include "ods/OdsCell.h"

#include <algorithm>
#include <cstdlib>

#include "Readers.h"
#include "common/CellFormat.h"
#include "common/GeneralNumber.h"
#include "common/IsoDate.h"
#include "common/XmlParser.h"

namespace tesvora::bank {

namespace {

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0|";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0|";
constexpr std::string_view kDraw = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0|";
constexpr std::string_view kCalcext = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0|";

std::string attribute(const char** attributes, std::string_view prefix, std::string_view local)
{
    const char* value = findAttribute(attributes, std::string(prefix) + std::string(local));
    return value != nullptr ? value : "";
}

std::string valueAttributeFor(const char** attributes, const std::string& type)
{
    if (type == "date")
        return attribute(attributes, kOffice, "date-value");
    if (type == "time")
        return attribute(attributes, kOffice, "time-value");
    if (type == "boolean")
        return attribute(attributes, kOffice, "boolean-value");
    return attribute(attributes, kOffice, "value");
}

std::string numberText(std::string_view value, std::string shown)
{
    if (isGeneralNumberText(value))
        return std::string(value);
    const auto number = parseNumber(value);
    return number ? formatNumber(*number) : std::move(shown);
}

} // namespace

void OdsCell::begin(const char** attributes, bool covered)
{
    m_active = true;
    m_covered = covered;
    m_depth = m_skipFrom = m_paragraphDepth = m_paragraphs = 0;
    m_type = attribute(attributes, kOffice, "value-type");
    m_shown = attribute(attributes, kCalcext, "value-type");
    m_formula = findAttribute(attributes, "urn:oasis:names:tc:opendocument:xmlns:table:1.0|formula") != nullptr;
    m_value = valueAttributeFor(attributes, m_type);
    m_text.clear();
}

void OdsCell::start(std::string_view name, const char** attributes)
{
    ++m_depth;
    if (skipping())
        return;
    if (name.starts_with(kDraw) || name == std::string(kOffice) + "annotation") {
        m_skipFrom = m_depth;
    } else if (name.starts_with(kText)) {
        const std::string_view local = name.substr(kText.size());
        if ((local == "p" || local == "h") && m_paragraphDepth == 0) {
            if (m_paragraphs++ > 0)
                appendCapped(m_text, "\n", kMaxCellBytes);
            m_paragraphDepth = m_depth;
        } else if (local == "s") {
            const long count = std::strtol(attribute(attributes, kText, "c").c_str(), nullptr, 10);
            const size_t spaces = size_t(std::clamp(count, 1L, long(kMaxCellBytes)));
            m_text.append(std::min(spaces, kMaxCellBytes - std::min(m_text.size(), kMaxCellBytes)), ' ');
        } else if (local == "tab") {
            appendCapped(m_text, "\t", kMaxCellBytes);
        } else if (local == "line-break") {
            appendCapped(m_text, "\n", kMaxCellBytes);
        }
    }
}

bool OdsCell::end(std::string_view)
{
    if (m_depth == 0)
        return true;
    if (m_depth == m_skipFrom)
        m_skipFrom = 0;
    if (m_depth == m_paragraphDepth)
        m_paragraphDepth = 0;
    --m_depth;
    return false;
}

void OdsCell::text(std::string_view data)
{
    if (m_paragraphDepth > 0 && !skipping())
        appendCapped(m_text, data, kMaxCellBytes);
}

std::string OdsCell::finish()
{
    m_active = false;
    if (m_covered)
        return {};
    const std::string_view shown = odsShownType(m_shown, m_formula, m_text); // before m_text moves
    return odsCellText(m_type, shown, m_value, std::move(m_text));
}

bool isOdsErrorText(std::string_view text)
{
    static constexpr std::string_view kErrors[]
        = { "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A" };
    if (text.size() == 7 && text.starts_with("Err:"))
        return std::all_of(text.begin() + 4, text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return std::find(std::begin(kErrors), std::end(kErrors), text) != std::end(kErrors);
}

std::string_view odsShownType(std::string_view shown, bool formula, std::string_view text)
{
    return formula && isOdsErrorText(text) ? "error" : shown;
}

std::string odsCellText(std::string_view type, std::string_view shown, std::string_view value, std::string text)
{
    if (shown == "error")
        return text;
    if (type == "float" || type == "percentage" || type == "currency")
        return numberText(value, std::move(text));
    if (type == "date")
        return value.empty() ? text : formatIsoDate(value);
    if (type == "time")
        return value.empty() ? text : formatIsoDuration(value);
    if (type == "boolean")
        return value.empty() ? text : value == "true" || value == "1" ? "TRUE" : "FALSE";
    return text;
}

} // namespace tesvora::bank
