#include "CellsJson.h"

#include "CellAddress.h"
#include "JsonText.h"
#include "OpenBank.h"

namespace tesvora::cli {

namespace {

// Text bound for `out`, handed on whenever a buffer's worth has gathered. What is left in the
// buffer is written by flush() alone, so that a small workbook found damaged writes nothing.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out)
        : m_out(out)
    {
        m_text.reserve(kFlushBytes * 2);
    }

    JsonWriter& operator<<(std::string_view text)
    {
        m_text += text;
        if (m_text.size() >= kFlushBytes)
            flush();
        return *this;
    }

    JsonWriter& quoted(std::string_view text)
    {
        appendJsonString(m_text, text);
        if (m_text.size() >= kFlushBytes)
            flush();
        return *this;
    }

    // One cell's `"B7": "text"` after `separator` and the indent. An address needs no escaping.
    void cell(std::string_view separator, int row, int col, std::string_view text)
    {
        m_text += separator;
        m_text += "        \"";
        bank::AppendCellAddress(m_text, row, col);
        m_text += "\": ";
        quoted(text);
    }

    void flush()
    {
        m_out.write(m_text.data(), std::streamsize(m_text.size()));
        m_text.clear();
    }

private:
    static constexpr size_t kFlushBytes = size_t(1) << 16;
    std::ostream& m_out;
    std::string m_text;
};

void writeField(JsonWriter& out, const char* name, int value)
{
    out << "      \"" << name << "\": " << std::to_string(value) << ",\n";
}

// The cells are written as they are visited: a keyed object would look up every earlier key.
bank::Expected<void> writeSheet(JsonWriter& out, const bank::Sheet& sheet)
{
    const bank::UsedRange range = sheet.usedRange();
    out << "    {\n      \"name\": ";
    out.quoted(sheet.name()) << ",\n";
    writeField(out, "firstRow", range.firstRow);
    writeField(out, "lastRow", range.lastRow);
    writeField(out, "firstCol", range.firstCol);
    writeField(out, "lastCol", range.lastCol);
    out << "      \"cells\": {";
    const char* separator = "\n";
    auto read = sheet.forEachCell([&](int row, int col, const std::string& text) {
        out.cell(separator, row, col, text);
        separator = ",\n";
    });
    if (!read)
        return tl::unexpected(read.error());
    out << (*separator == '\n' ? "}\n    }" : "\n      }\n    }");
    return {};
}

} // namespace

bank::Expected<void> writeCellsJson(std::ostream& stream, bank::Workbook& workbook, std::optional<int> sheetNumber)
{
    std::vector<int> numbers;
    if (sheetNumber)
        numbers.push_back(*sheetNumber);
    else
        for (int number = 1; number <= int(workbook.sheetNames().size()); ++number)
            numbers.push_back(number);
    JsonWriter out(stream);
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Each sheet is let go before the next is read.
        auto sheet = bank::SelectSheet(workbook, numbers[i]);
        if (!sheet)
            return tl::unexpected(sheet.error());
        out << (i == 0 ? "{\n  \"sheets\": [\n" : ",\n");
        if (auto written = writeSheet(out, **sheet); !written)
            return tl::unexpected(written.error());
    }
    out << (numbers.empty() ? "{\n  \"sheets\": []\n}\n" : "\n  ]\n}\n");
    out.flush();
    return {};
}

} // namespace tesvora::cli
