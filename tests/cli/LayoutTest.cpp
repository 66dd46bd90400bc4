// tesvora-cli layout, and compose --columns: what a press uses, checked through the real executable.
#include <gtest/gtest.h>

#include "CliRun.h"

#include <nlohmann/json.hpp>

#include <string>

using namespace tesvora::cli::test;

namespace {

const std::string kLayouts = quoted(TESVORA_FIXTURES "/draw/layouts.xlsx");

nlohmann::json layoutOf(const std::string& args)
{
    const CliRun run = runCli("layout " + args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? nlohmann::json::parse(run.out) : nlohmann::json {};
}

} // namespace

TEST(CliLayout, PrintsTheRolesAPressUses)
{
    const nlohmann::json found = layoutOf(kLayouts + " --sheet 2");
    EXPECT_EQ(found["sheet"], 2);
    EXPECT_EQ(found["headingRow"], 2);
    EXPECT_EQ(found["headingRowFound"], true);
    EXPECT_EQ(found["mode"], "roles");
    EXPECT_EQ(found["columns"], nlohmann::json::parse(R"({"question": "B", "options": ["D","E","F","G","H"],
        "answer": "C", "number": "A"})"));
    EXPECT_EQ(found["questions"], 4);
    // One cell holding every option; the analysis column.
    const nlohmann::json oneCell = layoutOf(kLayouts + " --sheet 3");
    EXPECT_EQ(oneCell["columns"]["options"], nlohmann::json::parse(R"({"oneCell": "B"})"));
    EXPECT_EQ(oneCell["columns"]["analysis"], "D");
    // A heading row given is kept: row 3 is a section row and names nothing to draw from.
    const nlohmann::json typed = layoutOf(kLayouts + " --sheet 2 --heading-row 3");
    EXPECT_EQ(typed["headingRow"], 3);
    EXPECT_EQ(typed["headingRowFound"], false);
    EXPECT_EQ(typed["questions"], 0);
    EXPECT_EQ(typed["columns"], nlohmann::json::object());
}

TEST(CliLayout, ABankThatCannotBeReadExitsNonZero)
{
    const CliRun run = runCli("layout " + quoted(TESVORA_FIXTURES "/not-a-workbook.doc"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("无法打开题库"), std::string::npos) << run.err;
}

TEST(CliCompose, ColumnsSetByHandNeedNoHeadingRow)
{
    // Sheet 5 read from row 1 on: its heading row is drawn like any other row.
    const CliRun run
        = runCli("compose --utf8 --seed 2 --columns question=B,answer=G,options=C-F,type=A " + kLayouts + " 5 0 9");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(
        run.out.find("：【历史人物】谁写了《史记》？\r\nA. 司马迁\r\nB. 班固\r\nC. 李白\r\nD. 杜甫\r\n正确答案：A\r\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("：【类型】题目\r\nA. A\r\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("4："), std::string::npos);
    const CliRun bad = runCli("compose --columns question=B,answer=B " + kLayouts + " 5 0 9");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("--columns: column B is given two roles"), std::string::npos) << bad.err;
}
