// libFuzzer target: arbitrary bytes as an ods content.xml, straight into both of its readers (no zip):
// the quick index with sheets that parse rows on demand, and the full parse.
#include "FuzzCommon.h"
#include "ods/OdsContent.h"
#include "ods/OdsSheet.h"

using namespace tesvora::bank;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string xml(reinterpret_cast<const char*>(data), size);
    if (auto index = indexOdsContent(xml)) {
        auto content = std::make_shared<OdsIndexedContent>(OdsIndexedContent { xml, std::move(*index) });
        for (size_t table = 0; table < content->index.tables.size(); ++table)
            touchSheet(*makeLazyOdsSheet(content, table));
    }
    if (auto sheets = parseOdsContent(xml)) {
        for (const auto& sheet : *sheets)
            touchSheet(*sheet);
    }
    return 0;
}
