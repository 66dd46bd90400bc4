// tesvora-cli compose --shuffle-options --versions N: the files of every version, read back by
// python-docx and iconv, against the same paper composed without shuffling.
#include <gtest/gtest.h>

#include "../bank/draw/ShownQuestions.h"
#include "CliRun.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

using namespace tesvora::cli::test;
using namespace tesvora::bank::test;

namespace {

const std::string kSampleBank = quoted(TESVORA_SAMPLE_BANK);
const std::string kPresses = " --utf8 --seed 21 " + kSampleBank + " 1 1 8 " + kSampleBank + " 1 1 4";

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The text of a Word file as python-docx reads it: its paragraphs and table cells (the options'
// grid) in reading order, a line each.
std::string docxText(const std::filesystem::path& path)
{
    const std::string command = std::string(TESVORA_PYTHON) + " " + TESVORA_READ_DOCX + " " + quoted(path.string());
    std::string json;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        json.append(buffer, n);
    if (pipe)
        ::pclose(pipe);
    std::string text;
    const auto facts = nlohmann::json::parse(json, nullptr, false);
    for (const auto& line : facts.value("reading_order", nlohmann::json::array()))
        text += line.get<std::string>() + "\r\n";
    return text;
}

// Each question's stem with its option texts and the texts its answer names, in no order.
using Content = std::multiset<std::tuple<std::string, std::multiset<std::string>, std::multiset<std::string>>>;

Content content(const std::vector<ShownQuestion>& questions)
{
    Content result;
    for (const auto& question : questions)
        result.emplace(question.stem, optionTexts(question), namedTexts(question));
    return result;
}

// The answers of a key file's grid by question number: "1.A     2.BD" → {"1": "A", "2": "BD"}; the
// grid runs from below the title to the first blank line.
std::map<std::string, std::string> keyAnswers(const std::string& key)
{
    std::map<std::string, std::string> answers;
    std::istringstream lines(key);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && line.find_first_not_of(" \r") != std::string::npos) {
        std::istringstream entries(line);
        for (std::string entry; entries >> entry;) {
            const size_t dot = entry.find('.');
            answers[entry.substr(0, dot)] = dot == std::string::npos ? "" : entry.substr(dot + 1);
        }
    }
    return answers;
}

class ScratchFolder {
public:
    ScratchFolder()
        : m_path(std::filesystem::temp_directory_path() / ("tesvora-versions-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace

TEST(CliVersions, EachVersionAndItsKeyNameTheBanksOptionTexts)
{
    const ScratchFolder folder;
    const CliRun drawn = runCli("compose" + kPresses);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    const CliRun run = runCli("compose --shuffle-options --versions 2 -o " + quoted((folder / "卷.docx").string())
        + " --key " + quoted((folder / "答案.txt").string()) + kPresses);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder / "卷.docx"));
    const Content expected = content(shownQuestions(drawn.out));
    ASSERT_EQ(expected.size(), 12u);
    std::set<std::string> papers;
    for (const std::string letter : { "A", "B" }) {
        SCOPED_TRACE(letter);
        const std::string paper = docxText(folder / ("卷" + letter + ".docx"));
        papers.insert(paper);
        EXPECT_TRUE(paper.starts_with("某月某岗位考试题（" + letter + "卷）\r\n")) << paper.substr(0, 80);
        auto questions = shownQuestions(paper);
        EXPECT_EQ(content(questions), expected);
        // The key, read on its own, names the same texts as the answer lines do.
        const auto key = keyAnswers(fileText(folder / ("答案" + letter + ".txt")));
        ASSERT_EQ(key.size(), questions.size());
        for (std::size_t i = 0; i < questions.size(); ++i)
            questions[i].answer = key.at(std::to_string(i + 1));
        EXPECT_EQ(content(questions), expected);
    }
    EXPECT_EQ(papers.size(), 2u);
}

TEST(CliVersions, TheSameSeedWritesTheSameVersionsAndOffChangesNothing)
{
    const ScratchFolder folder;
    const std::string paper = quoted((folder / "卷.txt").string());
    ASSERT_EQ(runCli("compose --shuffle-options --versions 3 -o " + paper + kPresses).exitCode, 0);
    const std::string first = fileText(folder / "卷C.txt");
    ASSERT_EQ(runCli("compose --shuffle-options --versions 3 -o " + paper + kPresses).exitCode, 0);
    EXPECT_EQ(fileText(folder / "卷C.txt"), first);
    EXPECT_NE(fileText(folder / "卷B.txt"), first);
    // One version without shuffling is the plain paper, byte for byte.
    ASSERT_EQ(runCli("compose --versions 1 -o " + paper + kPresses).exitCode, 0);
    EXPECT_EQ(fileText(folder / "卷.txt"), runCli("compose" + kPresses).out);
}

TEST(CliVersions, RefusesWhatCannotBeWritten)
{
    const CliRun toStandardOutput = runCli("compose --versions 2" + kPresses);
    EXPECT_EQ(toStandardOutput.exitCode, 1);
    EXPECT_EQ(toStandardOutput.out, "");
    EXPECT_NE(toStandardOutput.err.find("-o FILE"), std::string::npos) << toStandardOutput.err;
    for (const char* count : { "0", "5", "x" }) {
        const CliRun run = runCli(std::string("compose --versions ") + count + " -o /tmp/x.txt" + kPresses);
        EXPECT_NE(run.exitCode, 0) << count;
        EXPECT_EQ(run.out, "") << count;
    }
}

TEST(CliVersions, APressByTypeKeepsItsSectionsInEveryVersion)
{
    const ScratchFolder folder;
    const std::string byType = " --utf8 --seed 5 --by-type '判断=4x1,单选题=3x2,多选题=2x4' " + kSampleBank + " 1 1";
    const CliRun drawn = runCli("compose" + byType);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    const CliRun run
        = runCli("compose --shuffle-options --versions 2 -o " + quoted((folder / "卷.txt").string()) + byType);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The paper split at its section headings and its total: the same lines, and the same
    // questions between them, in every version.
    auto sections = [](const std::string& paper) {
        std::vector<std::pair<std::string, Content>> parts;
        std::size_t start = paper.find("一、");
        parts.emplace_back(paper.substr(0, paper.find("\r\n") + 2), Content {});
        for (const char* next : { "二、", "三、", "（本次共" }) {
            const std::size_t end = paper.find(next, start);
            const std::string part = paper.substr(start, end - start);
            parts.emplace_back(part.substr(0, part.find("\r\n")), content(shownQuestions(part)));
            start = end;
        }
        parts.emplace_back(paper.substr(start), Content {});
        return parts;
    };
    auto expected = sections(drawn.out);
    ASSERT_EQ(expected[1].second.size(), 4u);
    std::set<std::string> papers;
    for (const std::string letter : { "A", "B" }) {
        SCOPED_TRACE(letter);
        const std::string paper = fileText(folder / ("卷" + letter + ".txt"));
        papers.insert(paper.substr(paper.find("\r\n")));
        expected.front().first = "某月某岗位考试题（" + letter + "卷）\r\n";
        EXPECT_EQ(sections(paper), expected);
    }
    EXPECT_EQ(papers.size(), 2u);
}
