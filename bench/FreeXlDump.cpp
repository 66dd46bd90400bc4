// A full dump of an xls through FreeXL: every cell of every worksheet, one line each ("sheet row col
// text" with tabs), as a script reading a workbook with that library would write it. The bench times
// it as a whole process beside `tesvora-cli cells`.
#include <cstdio>

#include <freexl.h>

namespace {

void dumpCell(unsigned sheet, unsigned row, unsigned col, const FreeXL_CellValue& value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        std::printf("%u\t%u\t%u\t%d\n", sheet, row, col, value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        std::printf("%u\t%u\t%u\t%.15g\n", sheet, row, col, value.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        std::printf("%u\t%u\t%u\t%s\n", sheet, row, col, value.value.text_value ? value.value.text_value : "");
        break;
    default:
        break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const void* handle = nullptr;
    unsigned int sheets = 0;
    if (argc != 2 || freexl_open(argv[1], &handle) != FREEXL_OK
        || freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        std::fprintf(stderr, "usage: tesvora_freexl_dump FILE.xls (a readable one)\n");
        return 1;
    }
    for (unsigned short sheet = 0; sheet < sheets; ++sheet) {
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(handle, sheet) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
            continue;
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short col = 0; col < cols; ++col) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, row, col, &value) == FREEXL_OK)
                    dumpCell(sheet, row, col, value);
            }
        }
    }
    freexl_close(handle);
    return 0;
}
