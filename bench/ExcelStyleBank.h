#pragma once

#include <filesystem>
#include <optional>

namespace tesvora::bench {

// The LibreOffice-made xlsx bank `lofficeBank` rewritten as Excel writes a sheet: the namespace
// declarations on <worksheet> and x14ac:dyDescent on every <row>. Made once into `cacheDir`;
// nothing when the bank cannot be read or written (a message says why).
std::optional<std::filesystem::path> excelStyleBank(
    const std::filesystem::path& cacheDir, const std::filesystem::path& lofficeBank);

} // namespace tesvora::bench
