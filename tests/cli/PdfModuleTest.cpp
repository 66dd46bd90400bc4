// tesvora-cli starts without Qt and loads its PDF writer from beside itself only for a PDF.
#include <gtest/gtest.h>

#include "CliRun.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace tesvora::cli::test;

namespace {

// Appended after the output options: seed 3, the sample bank, sheet 1, heading row 1 and 5
// questions.
const std::string kPresses = " --seed 3 " + quoted(TESVORA_SAMPLE_BANK) + " 1 1 5";

// Goes through sh -c so that pipes and redirections in `command` work; only stdout is returned.
std::string commandOutput(const std::string& command)
{
    return runProgram("sh", "-c " + quoted(command)).out;
}

// A folder of its own holding a copy of tesvora-cli and nothing else, removed with the fixture.
class CliCopy : public ::testing::Test {
protected:
    // The copy stands alone, so no module sits beside it unless a test puts one there. The folder
    // is removed first because copy_file fails if the target already exists.
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("tesvora-cli-copy-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directory(m_folder);
        std::filesystem::copy_file(TESVORA_CLI, program());
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path program() const { return m_folder / "tesvora-cli"; }
    std::string file(const char* name) const { return quoted((m_folder / name).string()); }

    std::set<std::string> folderNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::filesystem::path m_folder;
};

} // namespace

// Checking for libc first shows that ldd really listed libraries, so a missing libQt means
// something.
TEST(CliPdfModule, TheCommandLinksNoQt)
{
    const std::string libraries = commandOutput("ldd " + quoted(TESVORA_CLI));
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
}

TEST_F(CliCopy, WithoutItsModuleAPdfIsAPlainErrorAndNothingIsWritten)
{
    const struct {
        const char* name;
        const char* module; // what lies beside the command under the module's name: a text or a library
        const char* reason;
    } modules[] = {
        { "no module", nullptr, "No such file" },
        { "not a library", "a text file", "file too short" },
        { "a library without the entry point", TESVORA_NO_ENTRY_MODULE, "has no tesvora_pdf_bytes_v1" },
    };
    for (const auto& module : modules) {
        SCOPED_TRACE(module.name);
        const auto modulePath = m_folder / "tesvora-cli-pdf.so";
        // Only the library case copies a file; any other non-null text becomes the contents of the
        // module file.
        if (module.module && module.module == std::string(TESVORA_NO_ENTRY_MODULE))
            std::filesystem::copy_file(TESVORA_NO_ENTRY_MODULE, modulePath);
        else if (module.module)
            std::ofstream(modulePath) << module.module;
        // Taken before the runs, so an unchanged listing afterwards shows that no paper, key or
        // temporary was left.
        const std::set<std::string> before = folderNames();
        // In the second run only the key is a PDF, yet the .docx paper must not be written either.
        for (const std::string& outputs :
            { "-o " + file("p.pdf"), "-o " + file("p.docx") + " --key " + file("k.pdf") }) {
            const CliRun run = runProgram(program().string(), "compose " + outputs + kPresses);
            EXPECT_EQ(run.exitCode, 1) << outputs;
            EXPECT_NE(run.err.find("tesvora-cli-pdf.so"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(module.reason), std::string::npos) << run.err;
            EXPECT_EQ(folderNames(), before) << outputs;
        }
        // Removed so that the next case starts with only its own module.
        std::filesystem::remove(modulePath);
    }
}

// The listing must hold exactly the copy and the two outputs, with no module and no leftovers.
TEST_F(CliCopy, EveryOtherCommandRunsWithoutTheModule)
{
    const CliRun cells = runProgram(program().string(), "cells " + quoted(TESVORA_SAMPLE_BANK));
    EXPECT_EQ(cells.exitCode, 0) << cells.err;
    EXPECT_NE(cells.out.find("\"A1\""), std::string::npos);
    const CliRun compose
        = runProgram(program().string(), "compose -o " + file("p.docx") + " --key " + file("k.doc") + kPresses);
    EXPECT_EQ(compose.exitCode, 0) << compose.err;
    EXPECT_EQ(folderNames(), (std::set<std::string> { "k.doc", "p.docx", "tesvora-cli" }));
}

// The link points to the built executable, so the module is found beside the link's target and not
// in m_folder, which has none.
TEST_F(CliCopy, TheModuleIsFoundBesideTheCommandALinkPointsTo)
{
    std::filesystem::remove(program());
    std::filesystem::create_symlink(TESVORA_CLI, program());
    const CliRun run = runProgram(program().string(), "compose -o " + file("p.pdf") + kPresses);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream pdf(m_folder / "p.pdf", std::ios::binary);
    std::string start(5, '\0');
    pdf.read(start.data(), 5);
    // The file must start with the PDF magic bytes before pdftotext is asked to find question 1 in
    // it.
    EXPECT_EQ(start, "%PDF-");
    const std::string text = commandOutput(std::string(TESVORA_PDFTOTEXT) + " " + file("p.pdf") + " -");
    EXPECT_NE(text.find("1：【"), std::string::npos) << text;
}
