// What the tests need from the system, in a form that works on Linux and on Windows (MSYS2).
#pragma once

#include <clocale>
#include <cstdio>
#include <random>
#include <string>

namespace tesvora::testing_platform {

// Switches every category of the C library's locale to a German one, whose decimal separator is a
// comma, under the name this system knows; false when it knows none (Debian needs locales-all).
inline bool useDecimalCommaLocale()
{
    for (const char* name : { "de_DE.UTF-8", "de-DE.UTF-8", "de-DE", "German_Germany.1252" }) {
        if (std::setlocale(LC_ALL, name) != nullptr)
            return true;
    }
    return false;
}

// A suffix that makes a scratch file's name unique to this run (the process id is not portable).
inline std::string uniqueSuffix()
{
    static const std::string suffix = std::to_string(std::random_device()());
    return suffix;
}

// `arg` quoted for the command interpreter popen starts: sh's single quotes, or cmd.exe's double
// quotes on Windows.
inline std::string shellQuoted(const std::string& arg)
{
#ifdef _WIN32
    std::string q = "\"";
    for (char c : arg)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
#else
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
#endif
}

// Runs `command` through the system's command interpreter and gives what it printed on stdout.
inline std::string commandOutput(const std::string& command)
{
#ifdef _WIN32
    // cmd.exe drops the outer quotes of a line that starts with one; an extra pair keeps the rest.
    FILE* pipe = _popen(("\"" + command + "\"").c_str(), "rb");
#else
    FILE* pipe = popen(command.c_str(), "r");
#endif
    std::string output;
    if (pipe == nullptr)
        return output;
    char chunk[4096];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, got);
#ifdef _WIN32
    _pclose(pipe);
#else
    pclose(pipe);
#endif
    return output;
}

} // namespace tesvora::testing_platform
