// tesvora-cli: looks into question-bank workbooks and composes papers from the command line.
#include <iostream>

#include <CLI/CLI.hpp>

#include "CellsJson.h"
#include "ComposeCommand.h"
#include "Utf8Path.h"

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

    CLI11_PARSE(app, argc, argv);
    if (app.got_subcommand("compose"))
        return tesvora::cli::runCompose(*compose);

    auto workbook = tesvora::bank::OpenBank(tesvora::bank::pathFromUtf8(file));
    if (!workbook) {
        std::cerr << file << ": " << workbook.error().message() << " (" << workbook.error().detail << ")\n";
        return 1;
    }
    auto json = tesvora::cli::cellsJson(**workbook, sheet);
    if (!json) {
        std::cerr << file << ": " << json.error().message() << " (" << json.error().detail << ")\n";
        return 1;
    }
    std::cout << *json << '\n';
    return 0;
}
