#pragma once

#include <filesystem>
#include <functional>

// `tesvora-cli cells` as a whole process, its JSON thrown away, beside a floor: what a script reading
// a bank through the command line pays, start-up and writing included.
namespace tesvora::bench {

// Prints the CPU time (user + system, steadier than wall time on a shared machine) of
// `tesvora-cli cells path > /dev/null` and of `floor` run in this process, medians of `runs` runs
// taken in turns, and their ratio beside `target`. Prints only that it failed when the program does.
void summarizeCellsProcess(const char* format, const std::filesystem::path& path, const char* floorName,
    const std::function<void()>& floor, const char* target, int runs = 7);

} // namespace tesvora::bench
