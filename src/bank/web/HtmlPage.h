#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ReadError.h"
#include "Sheet.h"
#include "web/HtmlTable.h"

namespace tesvora::bank {

// Follows the elements of a web page as an HTML parser reports them (tag soup already mended, every
// start with its end) and lays out each <table> as a sheet: cells, captions, spans, row groups, and
// the text a browser shows in a cell. A table inside a cell is a table of its own.
class HtmlPage {
public:
    // An element starts; `attributes` are name/value pairs ending in nullptr (a value may be nullptr).
    void start(std::string_view name, const char** attributes);
    // The element started last and not yet ended ends.
    void end(std::string_view name);
    // Text inside the current element, entities already replaced.
    void text(std::string_view data);

    // Whether the page turned out too large or too deep; the parse should stop.
    bool failed() const { return m_failure.has_value(); }

    // The page's tables as sheets in the order they start; tables without text are left out unless
    // every table is empty, when the first one stands as an empty sheet. Unsupported for a page without
    // any table; Corrupt past kMaxXmlDepth nested elements; TooLarge past kMaxSheets tables or a
    // table's caps.
    Expected<std::vector<std::unique_ptr<Sheet>>> finish();

private:
    void startTable();
    void endTable();
    void rowGroupBoundary(HtmlTable& table);
    HtmlCellText* textTarget();
    void check(const Expected<void>& step);
    void fail(ReadError error);

    int m_depth = 0;
    int m_hiddenFrom = 0;
    int m_preFrom = 0;
    int m_captionFrom = 0;
    int m_tables = 0;
    std::vector<HtmlTable> m_open; // innermost last
    std::vector<HtmlTable> m_done;
    std::optional<ReadError> m_failure;
};

} // namespace tesvora::bank
