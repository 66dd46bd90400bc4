#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextBudget.h"
#include "common/XmlParser.h"
#include "xlsx/XlsxParts.h"

namespace tesvora::bank {

// What every sheet of one workbook needs to turn cell values into text.
struct XlsxContext {
    SharedStrings strings;
    std::vector<int8_t> dateStyles; // per cell format: -1 or a DateKind
    bool date1904 = false;
};

// The text a cell shows, from its type (t), format index (s) and <v> or inline text; Corrupt
// when the shared string it names is damaged.
Expected<std::string> xlsxCellText(
    const XlsxContext& context, std::string_view type, int style, std::string_view value);

// As xlsxCellText, written into `out` (its capacity kept, so that reading many cells allocates little);
// `out` is unspecified on an error.
Expected<void> assignXlsxCellText(
    const XlsxContext& context, std::string_view type, int style, std::string_view value, std::string& out);

// Turns the <row> and <c> elements of sheet XML into cell texts, handing each non-empty
// cell to `sink`. Works on a whole sheet or on rows alone. An inline string's text is that of
// its <is>, even when the cell also holds a <v>. Fails the parse on a damaged shared string.
class SheetCellHandler final : public XmlHandler {
public:
    using Sink = std::function<void(int row, int col, std::string text)>;

    // `row` is the row number before the first <row> (a <row> without r counts on from it).
    SheetCellHandler(const XlsxContext& context, Sink sink, int row = 0);

    // Takes every cell's text from `budget` (which must outlive the parse), failing the parse
    // TooLarge once it is spent; without one, only the sink bounds the text.
    void setBudget(TextBudget* budget) { m_budget = budget; }

    void start(std::string_view name, const char** attributes) override;
    void end(std::string_view name) override;
    void text(std::string_view data) override;

private:
    void startCell(const char** attributes);
    void endCell();

    const XlsxContext& m_context;
    Sink m_sink;
    TextBudget* m_budget = nullptr;
    int m_row;
    int m_col = 0;
    bool m_inCell = false;
    bool m_inInline = false; // inside the cell's <is>
    bool m_hasInline = false;
    std::string* m_collect = nullptr; // where the text being read goes: m_value or m_inline
    int m_phonetic = 0;
    std::string m_type;
    int m_style = 0;
    std::string m_value; // <v>
    std::string m_inline; // the <t> runs of <is>
};

} // namespace tesvora::bank
