// Reading one press's worth of a 100,000-row question bank in every format, beside the floor
// of merely inflating the xlsx sheet and shared strings, or the ods content.xml; prints time
// and peak-memory ratios.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <tuple>
#include <vector>

#include "BenchBank.h"
#include "CellsBench.h"
#include "CsvBench.h"
#include "ExcelStyleBank.h"
#include "OpenBank.h"
#include "XlsBench.h"
#include "common/Bytes.h"
#include "draw/Generator.h"

namespace fs = std::filesystem;
using namespace tesvora;

namespace {

// What the generate button reads: open, sheet 1, used range, the heading row and 100 random rows.
size_t press(const fs::path& path)
{
    auto workbook = bank::OpenBank(path);
    if (!workbook)
        throw std::runtime_error(workbook.error().detail);
    auto sheet = bank::SelectSheet(**workbook, 1);
    if (!sheet)
        throw std::runtime_error(sheet.error().detail);
    const bank::UsedRange range = (*sheet)->usedRange();
    size_t bytes = 0;
    auto readRow = [&](int row) {
        auto texts = (*sheet)->readRow(row, range.lastCol);
        if (!texts)
            throw std::runtime_error(texts.error().detail);
        for (const std::string& text : *texts)
            bytes += text.size();
    };
    readRow(range.firstRow);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> rows(range.firstRow + 1, range.lastRow);
    for (int i = 0; i < 100; ++i)
        readRow(rows(random));
    return bytes;
}

std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

const std::vector<const char*> kXlsxParts = { "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml" };
const std::vector<const char*> kOdsParts = { "content.xml" };

// The floor: inflating the parts a press cannot avoid, with libzip alone, into memory held as the
// readers hold it. Returns their size.
size_t inflateParts(const std::string& zipBytes, const std::vector<const char*>& parts)
{
    zip_error_t error;
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    size_t total = 0;
    for (const char* name : parts) {
        zip_stat_t stat;
        zip_stat(archive, name, 0, &stat);
        bank::Bytes text(stat.size);
        zip_file_t* file = zip_fopen(archive, name, 0);
        total += size_t(zip_fread(file, text.data(), text.size()));
        zip_fclose(file);
        benchmark::DoNotOptimize(text.data());
    }
    zip_discard(archive);
    return total;
}

// Inflating the parts and nothing else: through one small buffer, so no memory is held or faulted in.
size_t streamParts(const std::string& zipBytes, const std::vector<const char*>& parts)
{
    static char buffer[1 << 16];
    zip_error_t error;
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    size_t total = 0;
    for (const char* name : parts) {
        zip_file_t* file = zip_fopen(archive, name, 0);
        for (zip_int64_t got; (got = zip_fread(file, buffer, sizeof buffer)) > 0;)
            total += size_t(got);
        zip_fclose(file);
    }
    zip_discard(archive);
    return total;
}

long pressPeakBytes(const fs::path& path)
{
    return bench::peakBytes([&] { press(path); });
}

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

// Floor and press are timed in turns, so a slower or faster spell of a shared machine hits both alike.
void summarize(const char* format, const fs::path& path, const std::vector<const char*>& parts, const char* what)
{
    const std::string bytes = fileBytes(path);
    size_t inflated = 0;
    std::vector<double> floors, reads;
    for (int i = 0; i < 11; ++i) {
        floors.push_back(seconds([&] { inflated = inflateParts(bytes, parts); }));
        reads.push_back(seconds([&] { press(path); }));
    }
    const double floor = median(floors), read = median(reads);
    const long peak = pressPeakBytes(path);
    std::printf("\n%s press: %.1f ms, inflate floor %.1f ms (medians of 11 alternating runs), time ratio %.2f "
                "(target <= 2)\n",
        format, read * 1e3, floor * 1e3, read / floor);
    std::printf("%s press peak memory: %.1f MB, inflated %s %.1f MB, memory ratio %.2f (target <= 2)\n", format,
        peak / 1e6, what, inflated / 1e6, double(peak) / double(inflated));
}

// One press of "加入题目" through the generator: open, sheet 1, the heading row, the question rows
// with content, 100 of them drawn, read and formatted. Returns the size of the text appended.
size_t generatorPress(const fs::path& path)
{
    bank::RandomEngine engine(42);
    bank::DrawHistory history;
    const auto result = bank::runPress(path.string(), { 1, 1, 100 }, 0, engine, history);
    if (!result)
        throw std::runtime_error(result.error().message);
    return result->text.size();
}

void registerGeneratorPress(const char* extension, const fs::path& path)
{
    benchmark::RegisterBenchmark((std::string("GeneratorPress/") + extension).c_str(), [path](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(generatorPress(path));
        state.counters["peak_MB"] = double(bench::peakBytes([&] { generatorPress(path); })) / 1e6;
    })->Unit(benchmark::kMillisecond);
}

// The generator's press against the inflate floor, timed in turns like summarize().
void summarizeGeneratorPress(const char* format, const fs::path& path, const std::vector<const char*>& parts)
{
    const std::string bytes = fileBytes(path);
    size_t inflated = 0;
    std::vector<double> floors, presses;
    for (int i = 0; i < 11; ++i) {
        floors.push_back(seconds([&] { inflated = inflateParts(bytes, parts); }));
        presses.push_back(seconds([&] { generatorPress(path); }));
    }
    const double floor = median(floors), pressTime = median(presses);
    const long peak = bench::peakBytes([&] { generatorPress(path); });
    std::printf("%s generator press (100 questions): %.1f ms, inflate floor %.1f ms, time ratio %.2f (target <= 1.5)\n",
        format, pressTime * 1e3, floor * 1e3, pressTime / floor);
    std::printf("%s generator press peak memory: %.1f MB, inflated %.1f MB, memory ratio %.2f (target <= 1)\n", format,
        peak / 1e6, inflated / 1e6, double(peak) / double(inflated));
}

// One press, one generator press and a full read of a zipped bank beside its inflate floor, all
// timed in turns with the floor so that a busy spell of a shared machine hits each alike.
void summarizeZipped(const char* format, const fs::path& path, const std::vector<const char*>& parts)
{
    const std::string bytes = fileBytes(path);
    size_t inflated = 0;
    std::vector<double> floors, presses, generated, fulls;
    for (int i = 0; i < 7; ++i) {
        floors.push_back(seconds([&] { inflated = inflateParts(bytes, parts); }));
        presses.push_back(seconds([&] { press(path); }));
        generated.push_back(seconds([&] { generatorPress(path); }));
        fulls.push_back(seconds([&] { bench::fullRead(path); }));
    }
    const double floor = median(floors);
    auto line = [&](const char* what, double time, long peak, const char* target) {
        std::printf("%-11s %-24s %7.1f ms  x%.2f floor  peak %6.1f MB  x%.2f inflated  (%s)\n", format, what,
            time * 1e3, time / floor, peak / 1e6, double(peak) / double(inflated), target);
    };
    std::printf("%-11s %-24s %7.1f ms  (%.1f MB inflated; medians of 7 runs in turns)\n", format, "inflate floor",
        floor * 1e3, inflated / 1e6);
    line("press", median(presses), pressPeakBytes(path), "");
    line("generator press (100)", median(generated), bench::peakBytes([&] { generatorPress(path); }),
        "Excel-style: <= 1.5 x floor, <= 1 x inflated");
    line("full read (every cell)", median(fulls), bench::peakBytes([&] { bench::fullRead(path); }), "<= 3 x floor");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::optional<fs::path> xlsx, ods, xls;
    for (const char* extension : { "csv", "xlsx", "xls", "ods", "html", "xml" }) {
        const auto path = bench::benchBank(TESVORA_BENCH_CACHE, extension);
        if (!path)
            continue;
        benchmark::RegisterBenchmark((std::string("Press/") + extension).c_str(), [path](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(press(*path));
            state.counters["peak_MB"] = double(pressPeakBytes(*path)) / 1e6;
        })->Unit(benchmark::kMillisecond);
        registerGeneratorPress(extension, *path);
        if (std::string(extension) == "xls")
            xls = path;
        const bool zipped = std::string(extension) == "xlsx" || std::string(extension) == "ods";
        if (zipped) {
            (std::string(extension) == "xlsx" ? xlsx : ods) = path;
            const auto& parts = std::string(extension) == "xlsx" ? kXlsxParts : kOdsParts;
            const std::string bytes = fileBytes(*path);
            benchmark::RegisterBenchmark((std::string("InflateFloor/") + extension).c_str(),
                [bytes, &parts](benchmark::State& state) {
                    for (auto _ : state)
                        benchmark::DoNotOptimize(inflateParts(bytes, parts));
                })
                ->Unit(benchmark::kMillisecond);
        }
    }
    std::optional<fs::path> excel = xlsx ? bench::excelStyleBank(TESVORA_BENCH_CACHE, *xlsx) : std::nullopt;
    if (excel) {
        benchmark::RegisterBenchmark("Press/xlsx-excel-style", [excel](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(press(*excel));
        })->Unit(benchmark::kMillisecond);
        registerGeneratorPress("xlsx-excel-style", *excel);
    }
    for (const auto& [name, path] : { std::pair { "xlsx", xlsx }, { "ods", ods } }) {
        if (path) {
            benchmark::RegisterBenchmark((std::string("FullRead/") + name).c_str(), [path](benchmark::State& state) {
                for (auto _ : state)
                    benchmark::DoNotOptimize(bench::fullRead(*path));
            })->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    if (xlsx)
        summarize("xlsx", *xlsx, kXlsxParts, "sheet + shared strings");
    if (ods)
        summarize("ods", *ods, kOdsParts, "content.xml");
    if (xlsx)
        summarizeGeneratorPress("xlsx", *xlsx, kXlsxParts);
    bench::summarizeCsv(TESVORA_BENCH_CACHE, [](const fs::path& path) { press(path); });
    std::printf("\n");
    if (excel)
        summarizeZipped("xlsx-excel", *excel, kXlsxParts);
    if (xlsx)
        summarizeZipped("xlsx", *xlsx, kXlsxParts);
    if (ods)
        summarizeZipped("ods", *ods, kOdsParts);
    const auto unzip = bench::findProgram("unzip");
    for (const auto& [name, path, parts] : { std::tuple { "xlsx", xlsx, &kXlsxParts }, { "ods", ods, &kOdsParts } }) {
        if (!path)
            continue;
        const std::string bytes = fileBytes(*path);
        std::vector<double> streamed;
        for (int i = 0; i < 7; ++i)
            streamed.push_back(seconds([&] { streamParts(bytes, *parts); }));
        std::printf("%-11s inflating its parts alone, streamed through 64 KB in this process: %.0f ms\n", name,
            median(streamed) * 1e3);
        if (!unzip) {
            std::printf("%-11s unzip not found: no whole-process comparison\n", name);
            continue;
        }
        bench::Command peer = { *unzip, "-p", path->string() };
        peer.insert(peer.end(), parts->begin(), parts->end());
        bench::summarizeCellsProcess(name, *path, "unzip -p of its parts", peer, "<= 2");
    }
    if (xls)
        bench::summarizeXls(*xls, [&] { press(*xls); });
    benchmark::Shutdown();
}
