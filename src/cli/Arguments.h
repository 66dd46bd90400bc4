#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tesvora::cli {

// The command line as UTF-8 texts, the program's name first. On Windows they come from the system's
// UTF-16 command line, so that Chinese names arrive whole whatever the ANSI code page; elsewhere they
// are `argv` as given.
std::vector<std::string> utf8Arguments(int argc, char** argv);

// The position (1 for the first after the program's name) of the first argument that is not UTF-8
// text; 0 when all of them are, or there are none.
std::size_t firstNonUtf8Argument(const std::vector<std::string>& arguments);

// Puts standard output in binary mode on Windows, so that a paper's CR LF is written as it is and
// not as CR CR LF; does nothing elsewhere.
void useBinaryStandardOutput();

} // namespace tesvora::cli
