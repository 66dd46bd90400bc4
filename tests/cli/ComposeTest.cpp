// tesvora-cli compose: the paper it writes, checked through the real executable.
#include <gtest/gtest.h>

#include "CliRun.h"

#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <sstream>
#include <string>

using namespace tesvora::cli::test;

namespace {

const std::string kSampleBank = quoted(TESVORA_SAMPLE_BANK);
const std::string kPastZ = quoted(TESVORA_FIXTURES "/draw/answer-past-z.xlsx");
const std::string kTemplate = "某月某岗位考试题\r\n姓名：___________ 时间：_____________ 得分：____________\r\n\r\n";

// GB18030 bytes decoded by the C library's iconv, a converter independent of the one that wrote them;
// "<undecodable>" when it fails.
std::string decodeGb18030(std::string bytes)
{
    iconv_t converter = iconv_open("UTF-8", "GB18030");
    std::string utf8(bytes.size() * 2 + 16, '\0');
    char* in = bytes.data();
    char* out = utf8.data();
    size_t inLeft = bytes.size(), outLeft = utf8.size();
    const size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (done == size_t(-1) || inLeft != 0)
        return "<undecodable>";
    utf8.resize(utf8.size() - outLeft);
    return utf8;
}

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::filesystem::path scratchFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
}

} // namespace

TEST(CliCompose, TheSameSeedComposesTheSamePaper)
{
    // The press arguments are read like the window's boxes: full-width digits, "" for the default.
    const std::string presses = kSampleBank + " １ '' ５ " + kSampleBank + " 1 1 2";
    const CliRun first = runCli("compose --utf8 --seed 7 " + presses);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(runCli("compose --utf8 --seed 7 " + presses).out, first.out);
    EXPECT_NE(runCli("compose --utf8 --seed 8 " + presses).out, first.out);
    ASSERT_EQ(first.out.substr(0, kTemplate.size()), kTemplate);
    // Seven questions numbered on from press to press, each ending with its answer line.
    for (int number = 1; number <= 7; ++number)
        EXPECT_NE(first.out.find("\r\n" + std::to_string(number) + "：【"), std::string::npos) << number;
    EXPECT_EQ(first.out.find("\r\n8："), std::string::npos);
    EXPECT_EQ(first.out.substr(first.out.size() - 2), "\r\n");
}

TEST(CliCompose, WritesGb18030UnlessAskedForUtf8)
{
    const std::string args = "--seed 3 " + kPastZ + " 1 1 10";
    const CliRun utf8 = runCli("compose --utf8 " + args);
    const CliRun gb18030 = runCli("compose " + args);
    ASSERT_EQ(gb18030.exitCode, 0) << gb18030.err;
    // More asked for than the bank holds: the warning, then every question once.
    EXPECT_NE(gb18030.err.find("题目数超范围！"), std::string::npos) << gb18030.err;
    EXPECT_NE(utf8.out.find("5：【"), std::string::npos);
    EXPECT_EQ(gb18030.out.substr(0, 4), "\xC4\xB3\xD4\xC2"); // 某月, no byte-order mark
    // 𠮷 is outside GBK: GB18030 keeps it in four bytes.
    EXPECT_NE(gb18030.out.find("\x95\x34\xB2\x35"), std::string::npos);
    EXPECT_EQ(decodeGb18030(gb18030.out), utf8.out);

    const auto output = scratchFile("paper.doc");
    const CliRun toFile = runCli("compose -o " + quoted(output.string()) + " " + args);
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(fileBytes(output), gb18030.out);
    std::filesystem::remove(output);
}

TEST(CliCompose, AnErrorExitsNonZeroAndWritesNothing)
{
    const struct {
        const char* name;
        std::string presses;
        const char* message;
    } cases[] = {
        { "missing bank", "/nonexistent/题库.xlsx 1 1 5", "无法打开题库：/nonexistent/题库.xlsx\n文件不存在" },
        { "sheet past the last", kSampleBank + " 2 1 5", "题库中没有第 2 张表格" },
        { "no answer heading", kSampleBank + " 1 2 5", "第 2 行中没有“正确答案”表头" },
        { "second press fails", kSampleBank + " 1 1 5 " + kSampleBank + " 1 99 5", "只用到第 31 行" },
        { "press incomplete", kSampleBank + " 1 1", "BANK SHEET HEADER COUNT" },
    };
    const auto output = scratchFile("failed.doc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli("compose --seed 1 " + c.presses);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(runCli("compose --seed 1 -o " + quoted(output.string()) + " " + c.presses).exitCode, 0);
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}
