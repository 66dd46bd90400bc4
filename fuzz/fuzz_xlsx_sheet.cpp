// libFuzzer target: arbitrary bytes as one worksheet part, straight into the sheet reader (no zip),
// with a few shared strings and a date format for the cells to name.
#include "FuzzCommon.h"
#include "xlsx/XlsxSheet.h"

using namespace tesvora::bank;

namespace {

std::shared_ptr<const XlsxContext> makeContext()
{
    auto context = std::make_shared<XlsxContext>();
    auto strings
        = SharedStrings::parse("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                               "<si><t>题目</t></si><si><r><t>A</t></r><r><t>B</t></r></si><si><t/></si></sst>");
    if (strings)
        context->strings = std::move(*strings);
    context->dateStyles = { -1, 0, 1 };
    return context;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::shared_ptr<const XlsxContext> context = makeContext();
    auto sheet = loadXlsxSheet("sheet", std::string(reinterpret_cast<const char*>(data), size), context);
    if (sheet)
        touchSheet(**sheet);
    return 0;
}
