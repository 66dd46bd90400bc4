#pragma once

#include <filesystem>
#include <functional>

// The xls bank against its floors: one press against merely reading the workbook stream through
// libgsf, and a full read of every cell against FreeXL's (when the benchmark was built with it).
namespace tesvora::bench {

// Prints the medians and ratios; `press` does one press of "加入题目" on `path`.
void summarizeXls(const std::filesystem::path& path, const std::function<void()>& press);

} // namespace tesvora::bench
