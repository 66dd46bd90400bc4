// tesvora-cli: looks into question-bank workbooks and composes papers from the command line.
#include <iostream>
#include <new>

#include <CLI/CLI.hpp>

#include "CellsJson.h"
#include "ComposeCommand.h"
#include "LayoutJson.h"
#include "TypesJson.h"
#include "draw/Generator.h"
#include "draw/TypePress.h"

namespace {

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
    auto workbook = tesvora::bank::OpenBank(file);
    if (!workbook) {
        std::cerr << file << ": " << workbook.error().message() << " (" << workbook.error().detail << ")\n";
        return 1;
    }
    auto written = tesvora::cli::writeCellsJson(std::cout, **workbook, sheet);
    std::cout.flush();
    if (!written) {
        std::cerr << file << ": " << written.error().message() << " (" << written.error().detail << ")\n";
        return 1;
    }
    if (!std::cout) {
        std::cerr << file << ": standard output cannot be written\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app { "Tesvora command-line tool: reads question-bank workbooks (xlsx, xlsm, xls, ods, csv, and web pages "
                   "or Excel 2003 XML exported as .xls) and composes papers" };
    app.require_subcommand(1);

    std::string file;
    std::optional<int> sheet;
    CLI::App* cells = app.add_subcommand("cells", "Print every non-empty cell of the workbook as JSON");
    cells->add_option("FILE", file, "Workbook to read")->required();
    cells->add_option("--sheet", sheet, "Only this sheet (1 = first tab)")->check(CLI::PositiveNumber);

    const auto compose = tesvora::cli::addComposeCommand(app);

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

    CLI11_PARSE(app, argc, argv);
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
        const std::string what = !composing ? (lookingAtOne ? layoutFile : file)
            : compose->outputFile.empty()   ? "the paper"
                                            : compose->outputFile;
        std::cerr << "tesvora-cli: " << what << ": 内存不足 (out of memory)\n";
        return 1;
    }
}
