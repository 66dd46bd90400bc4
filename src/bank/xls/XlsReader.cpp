#include "xls/XlsReader.h"

#include <algorithm>
#include <numeric>

#include "Readers.h"
#include "common/MemoryWorkbook.h"
#include "xls/XlsCompoundFile.h"
#include "xls/XlsSheet.h"

// libgsf takes the workbook stream out of the compound file; the records in it are read here.
namespace tesvora::bank {

Expected<std::unique_ptr<Workbook>> openXlsStream(Bytes stream)
{
    auto book = std::make_shared<xls::Book>();
    book->stream = std::move(stream);
    auto globals = xls::readGlobals(book->stream);
    if (!globals)
        return tl::unexpected(globals.error());
    book->globals = std::move(*globals);
    const auto& entries = book->globals->sheets;
    // Walked in stream order, each sheet from where the one before it ended, so that no record
    // is read twice however many sheets point at it.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(
        order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].offset < entries[b].offset; });
    std::vector<std::unique_ptr<Sheet>> sheets(entries.size());
    size_t from = book->globals->end;
    for (size_t index : order) {
        auto sheet = xls::XlsSheet::open(book, index, from);
        if (!sheet)
            return tl::unexpected(sheet.error());
        sheets[index] = std::move(*sheet);
    }
    return std::make_unique<MemoryWorkbook>(std::move(sheets));
}

Expected<std::unique_ptr<Workbook>> openXls(const std::filesystem::path& path)
{
    auto stream = readWorkbookStream(path);
    if (!stream)
        return tl::unexpected(stream.error());
    return openXlsStream(std::move(stream->bytes));
}

} // namespace tesvora::bank
