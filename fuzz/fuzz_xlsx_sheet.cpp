// libFuzzer target: arbitrary bytes as one worksheet part, straight into the sheet reader (no zip),
// with a few shared strings and a date format for the cells to name. The first <row> element in
// the bytes is also read by the quick row reader, which must agree with expat whenever it reads it.
#include "FuzzCommon.h"
#include <charconv>
#include <cstdlib>
#include <optional>

#include "common/TagScanner.h"

#include "xlsx/XlsxPlainRow.h"
#include "xlsx/XlsxSheet.h"

using namespace tesvora::bank;

namespace {

std::shared_ptr<const XlsxContext> makeContext()
{
    auto context = std::make_shared<XlsxContext>();
    auto strings
        = SharedStrings::parse(Bytes("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                     "<si><t>题目</t></si><si><r><t>A</t></r><r><t>B</t></r></si><si><t/></si></sst>"));
    if (strings)
        context->strings = std::move(*strings);
    context->dateStyles = { -1, 0, 1 };
    return context;
}

void checkPlainRow(std::string_view bytes, const XlsxContext& context)
{
    const size_t begin = bytes.find("<row");
    const size_t end = bytes.find("</row>", begin);
    if (begin == std::string_view::npos || end == std::string_view::npos)
        return;
    const std::string_view row = bytes.substr(begin, end + 6 - begin);
    // The sheet reads rows this way only when they lie on the grid, as its index says.
    // The start tag as the scanner finds it: a quoted value may hold '>'.
    TagScanner scanner(row, 0, TagScanner::Names::Prefixed);
    Tag start;
    if (!scanner.next(start))
        return;
    std::optional<std::string_view> number; // r="" is a number that is off the grid, not a missing one
    if (!forEachPlainAttribute(start.attributes, [&](std::string_view name, std::string_view value) {
            if (name == "r")
                number = value;
        }))
        return;
    int rowNumber = 1;
    if (number) {
        const auto [numberEnd, error] = std::from_chars(number->data(), number->data() + number->size(), rowNumber);
        if (error != std::errc() || numberEnd != number->data() + number->size() || rowNumber < 1
            || rowNumber > kMaxRows)
            return;
    }
    XlsxRowCells plain, parsed;
    TextBudget budget;
    if (!readPlainXlsxRow(row, { "x14ac" }, context, plain, budget))
        return;
    SheetCellHandler handler(
        context, [&](int, int col, std::string text) { parsed.emplace_back(col, text); }, 0);
    const auto whole
        = parseXml({ "<worksheet xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">", row,
                       "</worksheet>" },
            handler, "row");
    if (!whole || plain != parsed)
        std::abort(); // the quick reader took a row expat reads otherwise
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::shared_ptr<const XlsxContext> context = makeContext();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkPlainRow(bytes, *context);
    auto sheet = loadXlsxSheet("sheet", Bytes(bytes), context);
    if (sheet)
        touchSheet(**sheet);
    return 0;
}
