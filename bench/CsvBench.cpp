#include "CsvBench.h"

#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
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

struct Times {
    double wall = -1;
    double cpu = -1;
};

double cpuNow()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Python's csv module on the same file, decoding GBK as it reads: medians of 5 runs in seconds.
Times pythonTimes(const fs::path& path)
{
    const std::string command
        = "python3 -c 'import csv, sys, time\n"
          "walls, cpus = [], []\n"
          "for _ in range(5):\n"
          "    t, c = time.perf_counter(), time.process_time()\n"
          "    with open(sys.argv[1], encoding=\"gbk\", newline=\"\") as f: rows = list(csv.reader(f))\n"
          "    walls.append(time.perf_counter() - t)\n"
          "    cpus.append(time.process_time() - c)\n"
          "print(sorted(walls)[2], sorted(cpus)[2])' '"
        + path.string() + "'";
    Times times;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf %lf", &times.wall, &times.cpu) != 2)
            times = {};
        pclose(pipe);
    }
    return times;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

// Medians of 5 runs of `work`, in wall-clock and CPU time.
Times timesOf(const std::function<void()>& work)
{
    std::vector<double> walls, cpus;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuNow();
        work();
        cpus.push_back(cpuNow() - cpuStart);
        walls.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return { median(walls), median(cpus) };
}

void summarizeCsv(const fs::path& cacheDir, const std::function<void(const fs::path&)>& press)
{
    const auto path = gbkBank(cacheDir);
    if (!path) {
        std::printf("\ncsv full read and press skipped: the GBK bank could not be made\n");
        return;
    }
    const Times ours = timesOf([&] { fullRead(*path); });
    const Times pressed = timesOf([&] { press(*path); });
    const long fullPeak = peakBytes([&] { fullRead(*path); }), pressPeak = peakBytes([&] { press(*path); });
    const Times python = pythonTimes(*path);
    if (python.wall <= 0 || python.cpu <= 0) {
        std::printf("\ncsv (GBK) full read: %.1f ms, press %.1f ms; Python's csv module could not be run\n",
            ours.wall * 1e3, pressed.wall * 1e3);
        return;
    }
    // CPU time is what a shared machine varies least; all are medians of 5 runs.
    std::printf(
        "\ncsv (GBK) full read: %.1f ms (CPU %.1f ms, peak %.1f MB), Python's csv module %.1f ms (CPU %.1f ms), "
        "time ratio %.2f, CPU ratio %.2f (target < 1)\n",
        ours.wall * 1e3, ours.cpu * 1e3, fullPeak / 1e6, python.wall * 1e3, python.cpu * 1e3, ours.wall / python.wall,
        ours.cpu / python.cpu);
    std::printf("csv (GBK) press: %.1f ms (CPU %.1f ms, peak %.1f MB), CPU ratio to Python's csv module reading the "
                "file %.3f\n",
        pressed.wall * 1e3, pressed.cpu * 1e3, pressPeak / 1e6, pressed.cpu / python.cpu);
}

} // namespace tesvora::bench
