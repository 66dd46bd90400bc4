#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace tesvora::cli {

// What `tesvora-cli compose` was asked for.
struct ComposeOptions {
    std::optional<std::uint64_t> seed; // the draws' seed; a fresh one from the system when absent
    bool utf8 = false; // the paper in UTF-8 instead of GB18030
    std::string outputFile; // "" for standard output
    std::vector<std::string> presses; // BANK SHEET HEADER COUNT, repeated
};

// Adds the subcommand "compose" to `app`; its options are filled in when the command line is parsed.
std::shared_ptr<ComposeOptions> addComposeCommand(CLI::App& app);

// Composes the paper press by press, as the window's "加入题目" would, and writes it; warnings to
// stderr. Returns the exit code: 0, or 1 after an error on stderr, in which case nothing is written.
int runCompose(const ComposeOptions& options);

} // namespace tesvora::cli
