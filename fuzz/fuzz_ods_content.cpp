// libFuzzer target: arbitrary bytes as an ods content.xml, straight into both of its readers (no zip):
// the quick index with sheets that read rows on demand, and the full parse. When both read every
// cell without damage they must agree, on the cells and on the rows with content. Huge repeats are left to the
// whole-file target.
#include <cstdlib>
#include <tuple>
#include <vector>

#include "FuzzCommon.h"
#include "ods/OdsContent.h"
#include "ods/OdsSheet.h"

using namespace tesvora::bank;

namespace {

using Cells = std::vector<std::tuple<size_t, int, int, std::string>>;

// Every cell of `sheet` (number `index`) appended to `cells`; false when the sheet is damaged.
bool collect(const Sheet& sheet, size_t index, Cells& cells)
{
    touchSheet(sheet);
    return bool(sheet.forEachCell(
        [&](int row, int col, const std::string& text) { cells.emplace_back(index, row, col, text); }));
}

// Whether a repeat count past 1,000 is asked for: such a sheet costs up to kMaxSheetCells cells to
// expand, which the whole-file target covers; here it would slow every run down.
bool asksHugeRepeat(std::string_view xml)
{
    for (size_t at = 0; (at = xml.find("repeated=", at)) != std::string_view::npos;) {
        at += 10;
        size_t digits = 0;
        while (at + digits < xml.size() && xml[at + digits] >= '0' && xml[at + digits] <= '9')
            ++digits;
        if (digits > 3)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string xml(reinterpret_cast<const char*>(data), size);
    if (asksHugeRepeat(xml))
        return 0;
    Cells lazy, full;
    bool lazyWhole = false, fullWhole = false;
    if (auto index = indexOdsContent(xml); index && *index) {
        auto content = std::make_shared<OdsIndexedContent>(OdsIndexedContent { Bytes(xml), std::move(**index) });
        lazyWhole = true;
        for (size_t table = 0; table < content->index.tables.size(); ++table)
            lazyWhole = collect(*makeLazyOdsSheet(content, table), table, lazy) && lazyWhole;
    }
    if (auto sheets = parseOdsContent(xml)) {
        fullWhole = true;
        for (size_t table = 0; table < sheets->size(); ++table)
            fullWhole = collect(*(*sheets)[table], table, full) && fullWhole;
    }
    if (lazyWhole && fullWhole && lazy != full)
        std::abort(); // the quick index (or its row reader) reads the content otherwise than expat
    return 0;
}
