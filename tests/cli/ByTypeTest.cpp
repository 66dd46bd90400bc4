// tesvora-cli types and compose --by-type, through the real executable.
#include <gtest/gtest.h>

#include "CliRun.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <string>

using namespace tesvora::cli::test;

namespace {

// Single-quoted for the shell, because the command line goes through popen.
const std::string kSampleBank = quoted(TESVORA_SAMPLE_BANK);
const std::string kTypes = quoted(TESVORA_FIXTURES "/draw/types.xlsx");
// The header every composed paper starts with, with CRLF line ends.
const std::string kTemplate = "某月某岗位考试题\r\n姓名：___________ 时间：_____________ 得分：____________\r\n\r\n";

// The lines of `paper` that are no question text: section headings and the total, in order.
std::vector<std::string> structureLines(const std::string& paper)
{
    std::vector<std::string> lines;
    // Captures, up to the CR, a line that begins with section numerals followed by 、 or with （本次共.
    // It relies on CRLF line ends, since a line without \r is never matched.
    static const std::regex line("(?:^|\n)((?:[一二三四五六七八九十]+、|（本次共)[^\r]*)\r");
    for (auto it = std::sregex_iterator(paper.begin(), paper.end(), line); it != std::sregex_iterator(); ++it)
        lines.push_back((*it)[1]);
    return lines;
}

} // namespace

TEST(CliTypes, ListsEachTypeWithItsCountAndScores)
{
    const CliRun run = runCli("types " + kTypes);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["questions"], 13);
    ASSERT_EQ(json["types"].size(), 6u);
    // Scores come out as distinct strings per type, so a type drawn at 3 and at 4 lists both.
    EXPECT_EQ(json["types"][1], nlohmann::json::parse(R"({"type":"多选题","count":3,"scores":["3","4"]})"));
    EXPECT_EQ(json["types"][5]["type"], "案例分析题");
}

TEST(CliComposeByType, WritesSectionsInTheOrderWrittenAndKeepsThemWhenAnswersGo)
{
    // The sections follow the order of the --by-type spec. The total line sums it: 3×1 + 2×2.5 +
    // 1×4 = 12 over 6 questions. The short name 判断 still heads its section as 判断题.
    const std::string args
        = "compose --utf8 --seed 3 --by-type '判断=3x1,单选题=2x2.5,多选题=1x4' " + kSampleBank + " 1 1";
    const CliRun run = runCli(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with(kTemplate + "一、判断题（共3题，每题1分，共3分）\r\n1：【判断】")) << run.out;
    const std::vector<std::string> structure = { "一、判断题（共3题，每题1分，共3分）",
        "二、单选题（共2题，每题2.5分，共5分）", "三、多选题（共1题，每题4分，共4分）", "（本次共6题，满分12分）" };
    EXPECT_EQ(structureLines(run.out), structure);
    // The same seed must give byte-identical output.
    EXPECT_EQ(runCli(args).out, run.out);

    const CliRun stripped = runCli(
        "compose --strip-answers --utf8 --seed 3 --by-type '判断=3x1,单选题=2x2.5,多选题=1x4' " + kSampleBank + " 1 1");
    ASSERT_EQ(stripped.exitCode, 0) << stripped.err;
    EXPECT_EQ(stripped.out.find("正确答案："), std::string::npos);
    // Stripping answers removes the answer lines but keeps every heading and the total.
    EXPECT_EQ(structureLines(stripped.out), structure);
}

TEST(CliComposeByType, AnErrorSaysWhatIsWrongAndWritesNothing)
{
    // The process id keeps concurrent test runs from sharing a file.
    const auto output = std::filesystem::temp_directory_path() / ("bytype-" + std::to_string(::getpid()) + ".txt");
    const struct {
        const char* name;
        std::string args;
        std::string says;
    } cases[] = {
        { "ScoreNotANumber", "--by-type '单选题=2xabc' " + kSampleBank + " 1 1", "分值“abc”不是大于 0" },
        { "TypeNotInSheet", "--by-type '填空题=2x1' " + kSampleBank + " 1 1", "中没有题型“填空题”的题目" },
        { "MoreThanItHas", "--by-type '多选题=9x1' " + kSampleBank + " 1 1", "题型“多选题”只剩 8 题，不够抽 9 题" },
        { "CountWithThePress", "--by-type '单选题=2x1' " + kSampleBank + " 1 1 5", "BANK SHEET HEADER once" },
    };
    // Every case must exit nonzero, print a message naming what is wrong, and leave no file at the
    // -o path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli("compose -o " + quoted(output.string()) + " " + c.args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}
