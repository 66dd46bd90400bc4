/*
 * Decodes the csv text whole, sniffs its separator from that text, then places fields left to
 * right, moving to column 1 of the next row after each field that ends a row; every field passes
 * CsvCaps before it is stored.
 */
#include "csv/CsvGrid.h"

#include "csv/CsvEncoding.h"
#include "csv/CsvFields.h"
#include "csv/CsvIndex.h"

namespace tesvora::bank {

Expected<GridSheet> readCsvWhole(std::string bytes)
{
    auto text = decodeCsv(std::move(bytes));
    if (!text)
        return tl::unexpected(text.error());
    GridSheet sheet("Sheet1");
    CsvFields fields(*text, sniffSeparator(*text));
    CsvCaps caps;
    std::string cell;
    for (int row = 1, col = 1; !fields.atEnd();) {
        const bool more = fields.next(cell);
        if (auto error = caps.take(row, col, cell.size()))
            return tl::unexpected(*error);
        sheet.set(row, col, std::move(cell));
        if (more) {
            ++col;
        } else {
            ++row;
            col = 1;
        }
    }
    return sheet;
}

} // namespace tesvora::bank
