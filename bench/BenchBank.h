#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

// The benchmark's question bank: 100,000 rows of 10 columns with Chinese text, written as csv
// and converted by LibreOffice into the other formats, once, into a cache folder.
namespace tesvora::bench {

inline constexpr int kBankRows = 100000;
inline constexpr int kBankCols = 10;

// The bank in `extension` ("csv", "xlsx", "xls", "ods", "html", "xml") under `cacheDir`, made when missing;
// nothing when LibreOffice is not installed or the conversion fails (a message says why).
std::optional<std::filesystem::path> benchBank(const std::filesystem::path& cacheDir, const char* extension);

// What `tesvora-cli cells` reads, without the JSON: every cell of every sheet of the workbook at
// `path`. Gives the bytes of their texts; throws std::runtime_error when the file cannot be read.
size_t fullRead(const std::filesystem::path& path);

// Peak memory `work` adds, in bytes, measured in a forked child (VmHWM after resetting it) that first
// hands the free memory of earlier runs back to the system: a child reusing the parent's freed, still
// resident pages would show no growth. -1 when it cannot be measured.
long peakBytes(const std::function<void()>& work);

} // namespace tesvora::bench
