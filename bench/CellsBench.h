#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// `tesvora-cli cells` as a whole process, its JSON thrown away, beside a peer program that does the
// least of the same job as a whole process too: what a script reading a bank through the command
// line pays, start-up and writing included, on both sides.
namespace tesvora::bench {

// A program and its arguments, run with its output to /dev/null.
using Command = std::vector<std::string>;

// The path of `name` on PATH; nothing when it is not there.
std::optional<std::string> findProgram(const char* name);

// Prints the CPU time (user + system, steadier than wall time on a shared machine) of
// `tesvora-cli cells path > /dev/null` and of `peer`, medians of `runs` runs taken in turns, and their
// ratio beside `target`. Prints only that it failed when either program does.
void summarizeCellsProcess(const char* format, const std::filesystem::path& path, const char* peerName,
    const Command& peer, const char* target, int runs = 7);

} // namespace tesvora::bench
