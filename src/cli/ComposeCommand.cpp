#include "ComposeCommand.h"

#include "Gb18030.h"
#include "PaperText.h"
#include "draw/Generator.h"

#include <fstream>
#include <iostream>
#include <random>

namespace tesvora::cli {

namespace {

// The paper in UTF-8 after every press; an error message when one press cannot be done.
tl::expected<std::string, std::string> composePaper(const std::vector<std::string>& presses, std::uint64_t seed)
{
    bank::RandomEngine engine(seed);
    bank::DrawHistory history;
    std::string paper(paper::kPaperTemplate);
    std::int32_t counter = 0;
    for (size_t i = 0; i + 3 < presses.size(); i += 4) {
        const std::string& bankPath = presses[i];
        const auto settings = bank::PressSettings::fromBoxes(presses[i + 1], presses[i + 2], presses[i + 3]);
        auto result = bank::runPress(bankPath, settings, counter, engine, history);
        if (!result)
            return tl::unexpected(result.error().message);
        // As in the window: the warning, then every question that was left.
        if (result->overRange)
            std::cerr << "tesvora-cli: " << bankPath << ": " << bank::kOverRangeWarning << '\n';
        counter = result->counter;
        paper += result->text;
    }
    return paper;
}

bool writeAll(const std::string& bytes, const std::string& outputFile)
{
    if (outputFile.empty()) {
        std::cout.write(bytes.data(), std::streamsize(bytes.size()));
        return bool(std::cout.flush());
    }
    std::ofstream out(outputFile, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

std::uint64_t freshSeed()
{
    std::random_device entropy;
    return (std::uint64_t(entropy()) << 32) ^ entropy();
}

} // namespace

std::shared_ptr<ComposeOptions> addComposeCommand(CLI::App& app)
{
    auto options = std::make_shared<ComposeOptions>();
    CLI::App* compose = app.add_subcommand("compose",
        "Compose a paper from question banks, one press of \"加入题目\" per group of BANK SHEET HEADER COUNT");
    compose->add_option("--seed", options->seed, "Seed of the draws: the same seed and presses give the same paper");
    compose->add_flag("--utf8", options->utf8, "Write the paper in UTF-8 instead of GB18030");
    compose->add_option("-o,--output", options->outputFile, "Write the paper to FILE instead of standard output")
        ->type_name("FILE");
    compose
        ->add_option("PRESSES", options->presses,
            "BANK SHEET HEADER COUNT [BANK SHEET HEADER COUNT ...]: bank file, sheet number, heading row and number "
            "of questions, read like the window's boxes")
        ->required();
    compose->callback([options] {
        if (options->presses.size() % 4 != 0)
            throw CLI::ValidationError("PRESSES", "give BANK SHEET HEADER COUNT for every press (a multiple of four)");
    });
    return options;
}

int runCompose(const ComposeOptions& options)
{
    const auto paper = composePaper(options.presses, options.seed ? *options.seed : freshSeed());
    if (!paper) {
        std::cerr << "tesvora-cli: " << paper.error() << '\n';
        return 1;
    }
    const std::string bytes = options.utf8 ? *paper : paper::encodeGb18030(*paper);
    if (!writeAll(bytes, options.outputFile)) {
        std::cerr << "tesvora-cli: cannot write "
                  << (options.outputFile.empty() ? "standard output" : options.outputFile) << '\n';
        return 1;
    }
    return 0;
}

} // namespace tesvora::cli
