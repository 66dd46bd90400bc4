// tesvora-cli: looks into question-bank workbooks and composes papers from the command line.
#include <exception>
#include <iostream>
#include <new>

#include <CLI/CLI.hpp>

#include "Arguments.h"
#include "CellsJson.h"
#include "ComposeCommand.h"
#include "LayoutJson.h"
#include "OpenBank.h"
#include "TypesJson.h"
#include "Utf8Path.h"
#include "draw/Generator.h"
#include "draw/TypePress.h"

namespace {

// `tesvora-cli layout`: the exit code, 0 once the JSON is printed, 1 after the report's error
// message on stderr. The sheet number goes to fromBoxes as text, and the third box is always "0".
int printLayout(const std::string& bank, int sheet, const std::string& headingRow)
{
    const auto settings = tesvora::bank::PressSettings::fromBoxes(std::to_string(sheet), headingRow, "0");
    const auto report = tesvora::bank::inspectLayout(bank, settings);
    if (!report) {
        std::cerr << "tesvora-cli: " << report.error().message << '\n';
        return 1;
    }
    std::cout << tesvora::cli::layoutJson(sheet, *report) << '\n';
    return 0;
}

// `tesvora-cli types`: the same exit codes as printLayout. The only difference is that
// inspectTypes is also given an empty third argument.
int printTypes(const std::string& bank, int sheet, const std::string& headingRow)
{
    const auto settings = tesvora::bank::PressSettings::fromBoxes(std::to_string(sheet), headingRow, "0");
    const auto report = tesvora::bank::inspectTypes(bank, settings, {});
    if (!report) {
        std::cerr << "tesvora-cli: " << report.error().message << '\n';
        return 1;
    }
    std::cout << tesvora::cli::typesJson(sheet, *report) << '\n';
    return 0;
}

// `tesvora-cli cells`: the exit code, 0 once the JSON is written, 1 after an error on stderr.
int printCells(const std::string& file, std::optional<int> sheet)
{
    auto workbook = tesvora::bank::OpenBank(tesvora::bank::pathFromUtf8(file));
    if (!workbook) {
        std::cerr << file << ": " << workbook.error().message() << " (" << workbook.error().detail << ")\n";
        return 1;
    }
    auto written = tesvora::cli::writeCellsJson(std::cout, **workbook, sheet);
    // Flushed before the stream check below, so that output still held in the buffer has been
    // written, or has failed, by then.
    std::cout.flush();
    if (!written) {
        std::cerr << file << ": " << written.error().message() << " (" << written.error().detail << ")\n";
        return 1;
    }
    // The stream's own state is checked as well, so a standard output that cannot be written (a
    // closed pipe, a full disk) is reported even when writeCellsJson gave back a value.
    if (!std::cout) {
        std::cerr << file << ": standard output cannot be written\n";
        return 1;
    }
    return 0;
}

// Parses `arguments` (UTF-8, the program's name first) and runs the command they name; the exit code.
int run(std::vector<std::string> arguments)
{
    CLI::App app { "Tesvora command-line tool: reads question-bank workbooks (xlsx, xlsm, xls, ods, csv, and web pages "
                   "or Excel 2003 XML exported as .xls) and composes papers" };
    // Exactly one subcommand must be named, so the final fallback to printCells below is reached
    // only for "cells".
    app.require_subcommand(1);
    // On Windows CLI11 would take "/path" for an option; paths must stay paths.
    app.allow_windows_style_options(false);

    std::string file;
    std::optional<int> sheet;
    CLI::App* cells = app.add_subcommand("cells", "Print every non-empty cell of the workbook as JSON");
    cells->add_option("FILE", file, "Workbook to read")->required();
    // Left empty unless given. PositiveNumber refuses 0 and negative numbers before any workbook
    // is opened.
    cells->add_option("--sheet", sheet, "Only this sheet (1 = first tab)")->check(CLI::PositiveNumber);

    const auto compose = tesvora::cli::addComposeCommand(app);

    // Shared by the layout and types subcommands: only one of them can run, so each binding its
    // options to the same variables is harmless. The defaults are sheet 1 and heading row "1".
    std::string layoutFile;
    int layoutSheet = 1;
    std::string headingRow = "1";
    CLI::App* layout = app.add_subcommand("layout",
        "Print as JSON what a press would use: the heading row, each "
        "column's role and the number of questions");
    layout->add_option("BANK", layoutFile, "Question bank to look at")->required();
    layout->add_option("--sheet", layoutSheet, "Sheet number (1 = first tab)")->check(CLI::PositiveNumber);
    layout->add_option("--heading-row", headingRow, "Heading row, read like the window's box (1 lets it be found)");

    CLI::App* types = app.add_subcommand("types",
        "Print as JSON the question types of a sheet, as the window's \"按题型抽题\" lists them, with the number "
        "of questions and the scores of each");
    types->add_option("BANK", layoutFile, "Question bank to look at")->required();
    types->add_option("--sheet", layoutSheet, "Sheet number (1 = first tab)")->check(CLI::PositiveNumber);
    types->add_option("--heading-row", headingRow, "Heading row, read like the window's box (1 lets it be found)");

    // CLI11 wants a C-style argv. The pointers point into `arguments`, which run owns by value, so
    // they stay valid through the parse.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // On a parse error, or on --help, this returns from run with CLI11's exit code, and nothing
    // below runs.
    CLI11_PARSE(app, int(argv.size()), argv.data());
    try {
        if (app.got_subcommand("compose"))
            return tesvora::cli::runCompose(*compose);
        if (app.got_subcommand("layout"))
            return printLayout(layoutFile, layoutSheet, headingRow);
        if (app.got_subcommand("types"))
            return printTypes(layoutFile, layoutSheet, headingRow);
        return printCells(file, sheet);
    } catch (const std::bad_alloc&) {
        // A file past what the machine's memory holds: said like any other refusal, never an abort.
        const bool composing = app.got_subcommand("compose");
        const bool lookingAtOne = app.got_subcommand("layout") || app.got_subcommand("types");
        // The message names what was being read: the bank for layout and types, the workbook for
        // cells, and for compose its output file or, when that is empty, "the paper".
        const std::string what = !composing ? (lookingAtOne ? layoutFile : file)
            : compose->outputFile.empty()   ? "the paper"
                                            : compose->outputFile;
        std::cerr << "tesvora-cli: " << what << ": 内存不足 (out of memory)\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A result of 0 means every argument is UTF-8. Any other result is the position of the first
    // argument that is not, and it is printed as such.
    const std::vector<std::string> arguments = tesvora::cli::utf8Arguments(argc, argv);
    if (const size_t bad = tesvora::cli::firstNonUtf8Argument(arguments)) {
        std::cerr << "tesvora-cli: argument " << bad
                  << " is not UTF-8 text (参数不是 UTF-8 文字): give names in UTF-8, from a console whose code page "
                     "is UTF-8\n";
        return 1;
    }
    try {
        // Any std::exception left uncaught by run, including a bad_alloc thrown before run's own
        // handler, is turned into a message and exit code 1.
        return run(arguments);
    } catch (const std::exception& error) {
        // A failure nothing below expected still ends with a message, not an abort.
        std::cerr << "tesvora-cli: " << error.what() << '\n';
        return 1;
    }
}
