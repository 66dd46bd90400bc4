#pragma once

#include <filesystem>

namespace tesvora::bench {

// Reads every cell of the benchmark bank saved as GBK csv (as `tesvora-cli cells` does) and
// Python's csv module reading the same file, each the median of 5 runs, and prints both and
// their ratios, in wall-clock and in CPU time. Prints why when the bank or python3 is missing.
void summarizeCsvFullRead(const std::filesystem::path& cacheDir);

} // namespace tesvora::bench
