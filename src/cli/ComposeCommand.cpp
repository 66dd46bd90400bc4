#include "ComposeCommand.h"

#include "AnswerKey.h"
#include "AnswerRemoval.h"
#include "Arguments.h"
#include "PaperBytes.h"
#include "PaperText.h"
#include "SaveFiles.h"
#include "Utf8Path.h"
#include "VersionText.h"
#include "WrittenDocument.h"
#include "draw/Generator.h"
#include "draw/PaperVersions.h"
#include "draw/SectionRequests.h"
#include "draw/TypePress.h"

#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>

namespace tesvora::cli {

namespace {

// Does every press of BANK SHEET HEADER COUNT in `options` as the window's "加入题目" would,
// adding each to `versions`; an error message when one press cannot be done.
tl::expected<void, std::string> composePaper(const ComposeOptions& options,
    const std::optional<std::vector<bank::ColumnRole>>& columns, std::uint64_t seed, bank::PaperVersions& versions)
{
    const std::vector<std::string>& presses = options.presses;
    bank::RandomEngine engine(seed);
    bank::DrawHistory history;
    std::int32_t counter = 0;
    for (size_t i = 0; i + 3 < presses.size(); i += 4) {
        const std::string& bankPath = presses[i];
        auto settings = bank::PressSettings::fromBoxes(presses[i + 1], presses[i + 2], presses[i + 3]);
        settings.columns = columns;
        // runPress says 内存不足 itself when the bank is past what memory holds.
        auto result = bank::runPress(bankPath, settings, counter, engine, history);
        if (!result)
            return tl::unexpected(result.error().message);
        // As in the window: the warning, then every question that was left.
        if (result->overRange)
            std::cerr << "tesvora-cli: " << bankPath << ": " << bank::kOverRangeWarning << '\n';
        versions.addPress(bank::plainPress(*result, counter), options.shuffleOptions);
        counter = result->counter;
    }
    return {};
}

// Does the one press by type of BANK SHEET HEADER in `options`, as the window's "按题型抽题" draws
// it, adding it to `versions`; an error message when the setting or the press cannot be done.
tl::expected<void, std::string> composeByType(const ComposeOptions& options,
    const std::optional<std::vector<bank::ColumnRole>>& columns, std::uint64_t seed, bank::PaperVersions& versions)
{
    std::string error;
    const auto requests = bank::parseSectionRequests(options.byType, error);
    if (!requests)
        return tl::unexpected("--by-type: " + error);
    const std::vector<std::string>& presses = options.presses;
    auto settings = bank::PressSettings::fromBoxes(presses[1], presses[2], "0");
    settings.columns = columns;
    bank::RandomEngine engine(seed);
    bank::DrawHistory history;
    const auto result = bank::runTypePress(presses[0], settings, *requests, 0, 0, engine, history);
    if (!result)
        return tl::unexpected(result.error().message);
    versions.addPress(bank::typePress(*result, 0), options.shuffleOptions);
    return {};
}

// The whole paper of each of the first `count` versions in UTF-8, titled "（A卷）"… when there are several.
std::vector<std::string> versionPapers(const bank::PaperVersions& versions, int count)
{
    std::vector<std::string> papers;
    for (int version = 0; version < count; ++version) {
        const std::string paper = std::string(paper::kPaperTemplate) + versions.questionsText(version);
        papers.push_back(count > 1 ? paper::withVersionTitle(paper, version) : paper);
    }
    return papers;
}

// Writes the paper to standard output. "" once written; the reason otherwise.
std::string writeToStandardOutput(const std::string& bytes)
{
    useBinaryStandardOutput();
    std::cout.write(bytes.data(), std::streamsize(bytes.size()));
    return std::cout.flush() ? "" : "standard output cannot be written";
}

std::uint64_t freshSeed()
{
    std::random_device entropy;
    return (std::uint64_t(entropy()) << 32) ^ entropy();
}

// `name` as version `version` of the paper writes it: with its letter when there are several.
std::string versionName(const std::string& name, const ComposeOptions& options, int version)
{
    return options.versions > 1 ? paper::versionFileName(name, version) : name;
}

// Adds the key (when asked) and the paper of one version to `files`; the paper's bytes when it goes
// to standard output instead, "" otherwise. The reason when a file cannot be made.
Bytes addVersionFiles(
    std::string paper, int version, const ComposeOptions& options, std::vector<paper::FileToSave>& files)
{
    if (!options.keyFile.empty()) {
        const auto key = paper::answerKey(paper);
        if (!key)
            return tl::unexpected(
                std::string("the paper holds no answer line, so there is no answer key to write (试卷中没有答案)"));
        const std::string keyName = versionName(options.keyFile, options, version);
        const Bytes bytes = fileBytes(paper::keyDocument(*key), keyName, options);
        if (!bytes)
            return tl::unexpected(keyName + ": " + bytes.error());
        files.push_back({ bank::pathFromUtf8(keyName), *bytes });
    }
    if (options.stripAnswers)
        paper = paper::removeAnswers(paper);
    const std::string name = options.outputFile.empty() ? "" : versionName(options.outputFile, options, version);
    Bytes bytes = fileBytes(paper::paperDocument(paper, pageSetup(options)), name, options);
    if (!bytes)
        return tl::unexpected(name + ": " + bytes.error());
    if (name.empty())
        return bytes;
    files.push_back({ bank::pathFromUtf8(name), std::move(*bytes) });
    return std::string();
}

int fail(const std::string& message)
{
    std::cerr << "tesvora-cli: " << message << '\n';
    return 1;
}

} // namespace

std::shared_ptr<ComposeOptions> addComposeCommand(CLI::App& app)
{
    auto options = std::make_shared<ComposeOptions>();
    CLI::App* compose = app.add_subcommand("compose",
        "Compose a paper from question banks, one press of \"加入题目\" per group of BANK SHEET HEADER COUNT");
    compose->add_option("--seed", options->seed, "Seed of the draws: the same seed and presses give the same paper");
    compose->add_flag("--strip-answers", options->stripAnswers, "Take the answer lines off the paper, as \"删除答案\"");
    compose->add_flag("--utf8", options->utf8, "Write text in UTF-8 instead of GB18030");
    compose
        ->add_option("-o,--output", options->outputFile,
            "Write the paper to FILE instead of standard output: .docx a Word document, .pdf a PDF document, "
            "any other name the text")
        ->type_name("FILE");
    compose
        ->add_option("--key", options->keyFile,
            "Also write the answer key, taken before any --strip-answers, to FILE (format as for -o)")
        ->type_name("FILE");
    compose
        ->add_option(
            "--page", options->page, "Pages of Word and PDF files: a4 (portrait) or a3 (landscape, two columns)")
        ->check(CLI::IsMember({ "a4", "a3" }))
        ->type_name("a4|a3");
    compose->add_flag("--binding-line", options->bindingLine,
        "Put the binding line (密封线, with 学校/班级/姓名/考号 along it) down the left margin of Word and PDF pages");
    compose
        ->add_option("--columns", options->columns,
            "The role of each column instead of what the headings say, e.g. question=C,answer=D,options=E-J,type=B,"
            "analysis=K (optionsCell=E for one cell holding every option; also number, score, difficulty, chapter); "
            "HEADER may then be 0 for a sheet without a heading row")
        ->type_name("ROLES");
    compose
        ->add_option("--by-type", options->byType,
            "Draw by question type from one BANK SHEET HEADER, in sections with headings and a total, e.g. "
            "\"单选题=10x2,多选题=5x4\" (count x each question's score; without a score the bank's own scores)")
        ->type_name("TYPES");
    compose
        ->add_option("PRESSES", options->presses,
            "BANK SHEET HEADER COUNT [BANK SHEET HEADER COUNT ...]: bank file, sheet number, heading row and number "
            "of questions, read like the window's boxes (with --by-type: BANK SHEET HEADER)")
        ->required();
    compose->add_flag("--shuffle-options", options->shuffleOptions,
        "Put the options of each choice question in a random order, relettered, its answer rewritten to match");
    compose
        ->add_option("--versions", options->versions,
            "Make N versions (A卷, B卷…) of the same questions, each in its own order (needs -o; --key and -o get "
            "the letter before their extension)")
        ->check(CLI::Range(1, bank::kMaxVersions))
        ->type_name("N");
    compose->callback([options] {
        if (!options->byType.empty() && options->presses.size() != 3)
            throw CLI::ValidationError("PRESSES", "with --by-type give BANK SHEET HEADER once");
        if (options->byType.empty() && options->presses.size() % 4 != 0)
            throw CLI::ValidationError("PRESSES", "give BANK SHEET HEADER COUNT for every press (a multiple of four)");
    });
    return options;
}

int runCompose(const ComposeOptions& options)
{
    std::optional<std::vector<bank::ColumnRole>> columns;
    if (!options.columns.empty()) {
        std::string error;
        columns = bank::parseColumnRoles(options.columns, error);
        if (!columns)
            return fail("--columns: " + error);
    }
    if (options.versions > 1 && options.outputFile.empty())
        return fail("--versions " + std::to_string(options.versions)
            + " needs -o FILE: each version is written to FILE with its letter before the extension");
    const std::uint64_t seed = options.seed ? *options.seed : freshSeed();
    bank::PaperVersions versions(seed);
    const auto pressed = options.byType.empty() ? composePaper(options, columns, seed, versions)
                                                : composeByType(options, columns, seed, versions);
    if (!pressed)
        return fail(pressed.error());
    const std::vector<std::string> papers = versionPapers(versions, options.versions);
    std::vector<paper::FileToSave> files;
    std::string standardOutput;
    for (int version = 0; version < options.versions; ++version) {
        auto bytes = addVersionFiles(papers[version], version, options, files);
        if (!bytes)
            return fail(bytes.error());
        standardOutput = std::move(*bytes);
    }
    // Every paper and key is saved together: either all are written or none is.
    if (const auto saved = paper::saveFiles(files); !saved) {
        const paper::SaveError& error = saved.error();
        return fail("cannot write " + bank::utf8FromPath(error.path) + ": " + error.reason()
            + (error.detail.empty() ? "" : " (" + error.detail + ")"));
    }
    if (options.outputFile.empty()) {
        if (const std::string failure = writeToStandardOutput(standardOutput); !failure.empty())
            return fail(failure);
    }
    return 0;
}

} // namespace tesvora::cli
