#include "CellsBench.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace tesvora::bench {

namespace {

double cpuSeconds(const rusage& usage)
{
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU time of one run of `command` with its output to /dev/null; nothing when it cannot be
// started or does not exit with 0.
std::optional<double> processCpuSeconds(const Command& command)
{
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execv(argv[0], argv.data());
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

std::optional<std::string> findProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        const size_t colon = std::min(dirs.find(':'), dirs.size());
        const auto candidate = std::filesystem::path(dirs.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        dirs.remove_prefix(std::min(colon + 1, dirs.size()));
    }
    return std::nullopt;
}

void summarizeCellsProcess(const char* format, const std::filesystem::path& path, const char* peerName,
    const Command& peer, const char* target, int runs)
{
    const Command cells = { TESVORA_CLI, "cells", path.string() };
    std::vector<double> ours, theirs;
    for (int i = 0; i < runs; ++i) {
        const auto peerSpent = processCpuSeconds(peer);
        const auto spent = processCpuSeconds(cells);
        if (!spent || !peerSpent) {
            std::printf("%s: `%s` failed or could not be run\n", format, (spent ? peer : cells)[0].c_str());
            return;
        }
        ours.push_back(*spent);
        theirs.push_back(*peerSpent);
    }
    const double process = median(ours), base = median(theirs);
    std::printf("%-11s tesvora-cli cells: %.0f ms CPU, %s: %.0f ms CPU (whole processes, medians of %d runs in "
                "turns), ratio %.2f (target %s)\n",
        format, process * 1e3, peerName, base * 1e3, runs, process / base, target);
}

} // namespace tesvora::bench
