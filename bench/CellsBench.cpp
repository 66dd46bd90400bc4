#include "CellsBench.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace tesvora::bench {

namespace {

double cpuSeconds(const rusage& usage)
{
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ownCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return cpuSeconds(usage);
}

// The CPU time of one `tesvora-cli cells path` with its output to /dev/null; nothing when it
// cannot be started or does not exit with 0.
std::optional<double> cellsProcess(const std::filesystem::path& path)
{
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execl(TESVORA_CLI, "tesvora-cli", "cells", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return cpuSeconds(usage);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void summarizeCellsProcess(const char* format, const std::filesystem::path& path, const char* floorName,
    const std::function<void()>& floor, const char* target, int runs)
{
    std::vector<double> cells, floors;
    for (int i = 0; i < runs; ++i) {
        // Once untimed: after a fork this process takes a copy-on-write fault at the first write to
        // each page, which would count against the floor.
        floor();
        const double before = ownCpuSeconds();
        floor();
        floors.push_back(ownCpuSeconds() - before);
        const auto spent = cellsProcess(path);
        if (!spent) {
            std::printf("%s: `%s cells` failed or could not be run\n", format, TESVORA_CLI);
            return;
        }
        cells.push_back(*spent);
    }
    const double process = median(cells), base = median(floors);
    std::printf("%-11s tesvora-cli cells, whole process: %.0f ms CPU, %s %.0f ms CPU (medians of %d runs in turns), "
                "ratio %.2f (target %s)\n",
        format, process * 1e3, floorName, base * 1e3, runs, process / base, target);
}

} // namespace tesvora::bench
