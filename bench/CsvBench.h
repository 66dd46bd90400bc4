#pragma once

#include <filesystem>
#include <functional>

namespace tesvora::bench {

// Reads every cell of the benchmark bank saved as GBK csv (as `tesvora-cli cells` does), and one
// `press` on it, beside Python's csv module reading the same file: medians of 5 runs in wall-clock
// and CPU time, and the peak memory of each. Prints why when the bank or python3 is missing.
void summarizeCsv(
    const std::filesystem::path& cacheDir, const std::function<void(const std::filesystem::path&)>& press);

} // namespace tesvora::bench
