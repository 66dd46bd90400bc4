// Runs the real tesvora-cli executable and reads what it prints.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tesvora::cli::test {

// What one run of the command printed and how it ended.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `arg` quoted for the shell.
inline std::string quoted(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the executable `program` with `args` (already quoted for the shell) and collects its output and
// exit code.
inline CliRun runProgram(const std::string& program, const std::string& args)
{
    const auto errFile = std::filesystem::temp_directory_path() / ("tesvora-cli-err-" + std::to_string(::getpid()));
    const std::string command = quoted(program) + " " + args + " 2>" + quoted(errFile.string());
    CliRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        run.out.append(buf, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    run.err = ss.str();
    std::filesystem::remove(errFile);
    return run;
}

// Runs tesvora-cli with `args` (already quoted for the shell) and collects its output and exit code.
inline CliRun runCli(const std::string& args)
{
    return runProgram(TESVORA_CLI, args);
}

} // namespace tesvora::cli::test
