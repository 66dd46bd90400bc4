#include "CsvBench.h"

#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchBank.h"
#include "Workbook.h"

namespace tesvora::bench {

namespace fs = std::filesystem;

namespace {

// The UTF-8 bank converted to GBK with the C library's iconv, once; nothing when it fails.
std::optional<fs::path> gbkBank(const fs::path& cacheDir)
{
    const fs::path target = cacheDir / "bank-gbk.csv";
    const auto utf8 = benchBank(cacheDir, "csv");
    if (!utf8 || fs::exists(target))
        return utf8 ? std::optional(target) : std::nullopt;
    std::ifstream in(*utf8, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str(), converted(source.size(), '\0');
    iconv_t cd = iconv_open("GBK", "UTF-8");
    char *from = source.data(), *to = converted.data();
    size_t fromLeft = source.size(), toLeft = converted.size();
    const bool ok = cd != iconv_t(-1) && iconv(cd, &from, &fromLeft, &to, &toLeft) != size_t(-1);
    if (cd != iconv_t(-1))
        iconv_close(cd);
    if (!ok)
        return std::nullopt;
    converted.resize(converted.size() - toLeft);
    std::ofstream(target, std::ios::binary) << converted;
    return target;
}

size_t fullRead(const fs::path& path)
{
    auto workbook = bank::OpenBank(path);
    if (!workbook)
        throw std::runtime_error(workbook.error().detail);
    auto sheet = bank::SelectSheet(**workbook, 1);
    if (!sheet)
        throw std::runtime_error(sheet.error().detail);
    size_t bytes = 0;
    auto read = (*sheet)->forEachCell([&](int, int, const std::string& text) { bytes += text.size(); });
    if (!read)
        throw std::runtime_error(read.error().detail);
    return bytes;
}

// Python's csv module on the same file, decoding GBK as it reads: the median of 5 runs in seconds.
double pythonSeconds(const fs::path& path)
{
    const std::string command
        = "python3 -c 'import csv, sys, time\n"
          "runs = []\n"
          "for _ in range(5):\n"
          "    t = time.perf_counter()\n"
          "    with open(sys.argv[1], encoding=\"gbk\", newline=\"\") as f: rows = list(csv.reader(f))\n"
          "    runs.append(time.perf_counter() - t)\n"
          "print(sorted(runs)[2])' '"
        + path.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = -1;
    if (pipe) {
        if (std::fscanf(pipe, "%lf", &seconds) != 1)
            seconds = -1;
        pclose(pipe);
    }
    return seconds;
}

} // namespace

void summarizeCsvFullRead(const fs::path& cacheDir)
{
    const auto path = gbkBank(cacheDir);
    if (!path) {
        std::printf("\ncsv full read skipped: the GBK bank could not be made\n");
        return;
    }
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fullRead(*path);
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    const double ours = runs[2], python = pythonSeconds(*path);
    if (python <= 0) {
        std::printf("\ncsv (GBK) full read: %.1f ms; Python's csv module could not be run\n", ours * 1e3);
        return;
    }
    std::printf("\ncsv (GBK) full read: %.1f ms, Python's csv module %.1f ms (medians of 5), time ratio %.2f "
                "(target < 1)\n",
        ours * 1e3, python * 1e3, ours / python);
}

} // namespace tesvora::bench
