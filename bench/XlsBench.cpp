#include "XlsBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#ifdef TESVORA_BENCH_FREEXL
#include <freexl.h>
#endif

#include "BenchBank.h"
#include "CellsBench.h"
#include "Workbook.h"
#include "xls/XlsCompoundFile.h"

namespace tesvora::bench {

namespace {

template <typename Work> double seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Medians of `runs` runs of each piece of work, taken in turns so that a busy spell of a shared
// machine slows them alike.
std::vector<double> medians(const std::vector<std::function<void()>>& work, int runs)
{
    std::vector<std::vector<double>> times(work.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < work.size(); ++i)
            times[i].push_back(seconds(work[i]));
    }
    std::vector<double> result;
    for (const auto& each : times)
        result.push_back(median(each));
    return result;
}

size_t readStream(const std::filesystem::path& path)
{
    auto stream = bank::readWorkbookStream(path);
    if (!stream)
        throw std::runtime_error(stream.error().detail);
    return stream->bytes.size();
}

#ifdef TESVORA_BENCH_FREEXL
// FreeXL's own full read: every cell of every worksheet, texts, dates and numbers as it gives them.
size_t freeXlFullRead(const std::filesystem::path& path)
{
    const void* handle = nullptr;
    size_t bytes = 0;
    unsigned int sheets = 0;
    if (freexl_open(path.c_str(), &handle) == FREEXL_OK
        && freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK) {
        for (unsigned short index = 0; index < sheets; ++index) {
            unsigned int rows = 0;
            unsigned short cols = 0;
            freexl_select_active_worksheet(handle, index);
            freexl_worksheet_dimensions(handle, &rows, &cols);
            for (unsigned int row = 0; row < rows; ++row) {
                for (unsigned short col = 0; col < cols; ++col) {
                    FreeXL_CellValue value;
                    if (freexl_get_cell_value(handle, row, col, &value) != FREEXL_OK)
                        continue;
                    const bool text = value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT
                        || value.type == FREEXL_CELL_DATE || value.type == FREEXL_CELL_DATETIME
                        || value.type == FREEXL_CELL_TIME;
                    bytes
                        += text && value.value.text_value ? std::char_traits<char>::length(value.value.text_value) : 8;
                }
            }
        }
    }
    freexl_close(handle);
    return bytes;
}
#endif

} // namespace

void summarizeXls(const std::filesystem::path& path, const std::function<void()>& press)
{
    size_t streamBytes = 0;
    const auto times = medians({ [&] { streamBytes = readStream(path); }, press, [&] { fullRead(path); } }, 11);
    std::printf("\nxls press: %.1f ms, workbook stream (%.1f MB) through libgsf %.1f ms (medians of 11 alternating "
                "runs), time ratio %.2f (target <= 2)\n",
        times[1] * 1e3, streamBytes / 1e6, times[0] * 1e3, times[1] / times[0]);
#ifdef TESVORA_BENCH_FREEXL
    const auto full = medians({ [&] { fullRead(path); }, [&] { freeXlFullRead(path); } }, 5);
    std::printf("xls full read of every cell: %.1f ms, FreeXL's full read %.1f ms (medians of 5 alternating runs), "
                "time ratio %.2f (target < 1)\n",
        full[0] * 1e3, full[1] * 1e3, full[0] / full[1]);
    summarizeCellsProcess("xls", path, "FreeXL's full dump", { TESVORA_FREEXL_DUMP, path.string() }, "< 1");
#else
    std::printf(
        "xls full read of every cell: %.1f ms (FreeXL not found at build time: no comparison)\n", times[2] * 1e3);
#endif
}

} // namespace tesvora::bench
