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
    bool utf8 = false; // text files in UTF-8 instead of GB18030
    bool stripAnswers = false; // the answer lines taken off at the end, as "删除答案" does
    std::string outputFile; // "" for standard output; its extension picks the format
    std::string keyFile; // "" for no answer key; its extension picks the format
    std::vector<std::string> presses; // BANK SHEET HEADER COUNT, repeated
    std::string columns; // "question=C,answer=D,…": the columns' roles for every press; "" to read the headings
    std::string byType; // "单选题=10x2,…": one press by type of BANK SHEET HEADER; "" for presses of four
    bool shuffleOptions = false; // each choice question's options in a random order, answers remapped
    int versions = 1; // how many versions (A卷, B卷…) of the paper, each to files of its own
    std::string page = "a4"; // "a4" portrait or "a3" landscape in two columns, for Word and PDF
    bool bindingLine = false; // the 密封线 down the left margin of Word and PDF pages
};

// Adds the subcommand "compose" to `app`; its options are filled in when the command line is parsed.
std::shared_ptr<ComposeOptions> addComposeCommand(CLI::App& app);

// Composes the paper press by press, as the window's "加入题目" would, takes the key from it and
// the answers off it when asked, and writes them: ".docx" a Word document, ".pdf" a PDF document,
// any other name (and standard output) the text. With several versions each goes, titled "（A卷）"
// and so on, to the file names with its letter before the extension, and standard output is
// refused. Warnings go to stderr. Returns the exit code: 0, or 1 after an error on stderr, in which
// case nothing is written.
int runCompose(const ComposeOptions& options);

} // namespace tesvora::cli
