// Runs the real tesvora-cli executable and reads what it prints.
#include <gtest/gtest.h>

#include "CliRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using namespace tesvora::cli::test;

TEST(CliCells, PrintsEveryNonEmptyCellOfTheSampleBankInRowOrder)
{
    const CliRun run = runCli("cells " + quoted(TESVORA_SAMPLE_BANK));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::ordered_json::parse(run.out);
    ASSERT_EQ(json["sheets"].size(), 1u);
    const auto& sheet = json["sheets"][0];
    EXPECT_EQ(sheet["name"], "安全知识题库");
    EXPECT_EQ(sheet["firstRow"], 1);
    EXPECT_EQ(sheet["lastRow"], 31);
    EXPECT_EQ(sheet["firstCol"], 1);
    EXPECT_EQ(sheet["lastCol"], 8);
    const auto& cells = sheet["cells"];
    EXPECT_EQ(cells.begin().key(), "A1");
    EXPECT_EQ(std::next(cells.begin()).key(), "B1");
    EXPECT_EQ(cells["H1"], "正确答案");
    EXPECT_EQ(cells["C4"], "我国的火警电话是多少？");
    EXPECT_EQ(cells["D4"], "A. 110");
    EXPECT_EQ(cells["A31"], "30");
    EXPECT_EQ(cells["H14"], "ABC");
    EXPECT_EQ(cells["H15"], "ACD");
    EXPECT_FALSE(cells.contains("F22")) << "empty cells are left out";
    // 30 questions of 8 cells, the 10 true/false ones without C and D options, and 8 headings
    EXPECT_EQ(cells.size(), 8u + 30u * 8u - 10u * 2u);
}

TEST(CliCells, SheetOptionPicksOneSheet)
{
    const CliRun run = runCli("cells --sheet 1 " + quoted(TESVORA_SAMPLE_BANK));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["sheets"].size(), 1u);
}

// The JSON is written by hand in one pass: texts that need escaping must come back as they were.
TEST(CliCells, TextsNeedingEscapesSurviveTheJson)
{
    const std::vector<std::string> texts = { "say \"yes\"", "C:\\题库\\", "line one\nline two", "tab\there",
        std::string("bell\x07 and \x1f"), "emoji 𠮷😀", "" };
    const auto path
        = std::filesystem::temp_directory_path() / ("tesvora-escapes-" + std::to_string(::getpid()) + ".csv");
    {
        std::ofstream csv(path, std::ios::binary);
        for (const std::string& text : texts) {
            std::string field = "\"";
            for (char c : text)
                field += c == '"' ? std::string("\"\"") : std::string(1, c);
            csv << field << "\",end\r\n";
        }
    }
    const CliRun run = runCli("cells " + quoted(path.string()));
    std::filesystem::remove(path);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto cells = nlohmann::ordered_json::parse(run.out)["sheets"][0]["cells"];
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(cells.value("A" + std::to_string(i + 1), "(missing)"), texts[i]);
    }
    EXPECT_FALSE(cells.contains("A7")) << "an empty field is no cell";
    EXPECT_EQ(cells.size(), 2 * texts.size() - 1);
}

// A user with a decimal-comma locale sees the numbers the window shows, with a point.
TEST(CliCells, NumbersDoNotFollowADecimalCommaLocale)
{
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    const CliRun run = runCli("cells " + quoted(TESVORA_FIXTURES "/sample.xlsx"));
    ::unsetenv("LC_ALL");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto cells = nlohmann::json::parse(run.out)["sheets"][0]["cells"];
    EXPECT_EQ(cells["AA2"], "0.5");
    EXPECT_EQ(cells["AB3"], "-3.25");
    EXPECT_EQ(cells["E4"], "2024/3/15 13:45:30");
}

TEST(CliCells, FailuresExitNonZeroWithTheReasonOnStderr)
{
    const struct {
        const char* name;
        std::string args;
        const char* message;
    } cases[] = {
        { "missing file", "cells /nonexistent/题库.xlsx", "文件不存在" },
        { "a folder", "cells " + quoted(std::filesystem::temp_directory_path().string()), "不是文件" },
        { "sheet past the last", "cells --sheet 2 " + quoted(TESVORA_SAMPLE_BANK), "没有这张表格" },
        // Loads fine; its first row is found damaged only as its cells are read.
        { "a row damaged inside", "cells " + quoted(TESVORA_FIXTURES "/xlsx/deep-nesting.xlsx"), "文件已损坏" },
        // 题库.xlsx in GBK, as a console without a UTF-8 code page passes it: refused, not aborted on.
        { "a name not in UTF-8", "cells " + quoted("/tmp/\xCC\xE2\xBF\xE2.xlsx"), "argument 2 is not UTF-8 text" },
        { "a paper name not in UTF-8",
            "compose -o " + quoted("\xBE\xED.doc") + " " + quoted(TESVORA_SAMPLE_BANK) + " 1 1 1",
            "argument 3 is not UTF-8 text" },
        // Past a sheet's text budget as soon as its repeats are counted, before any cell is written.
        { "repeats past the budget", "cells " + quoted(TESVORA_FIXTURES "/ods/space-run-in-4000-repeated-rows.ods"),
            "文件太大" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// 4,000 cells naming one 3 MB string: refused, with the file named, once a sheet's budget of text
// is passed, where building the JSON whole once aborted for want of memory.
TEST(CliCells, SharedStringNamedThousandsOfTimesIsRefusedAfterTheBudget)
{
    const CliRun run
        = runCli("cells " + quoted(TESVORA_FIXTURES "/xlsx/shared-string-3mb-in-4000-cells.xlsx") + " >/dev/null");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("文件太大"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("shared-string-3mb-in-4000-cells.xlsx"), std::string::npos) << run.err;
}
