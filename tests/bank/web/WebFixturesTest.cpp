// Web exports made by real programs, and one page written by hand as web systems write them, opened
// through OpenBank whatever their names say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../Fixtures.h"
#include "OpenBank.h"
#include "WebCells.h"

namespace tesvora::bank {
namespace {

TEST(WebFixtures, HandMadeGbkExportReadsAsABank)
{
    auto workbook = OpenBank(kFixtureDir / "web/web-export-gbk.xls");
    ASSERT_TRUE(workbook) << workbook.error().detail;
    EXPECT_EQ((*workbook)->sheetNames(), std::vector<std::string> { "Sheet1" });
    const CellMap cells = sheetCells(workbook);
    const CellMap expected = {
        { "A1", "安全知识题库（导出时间：2024-03-15）" },
        { "A2", "序号" },
        { "B2", "题型" },
        { "C2", "题目" },
        { "D2", "选项A" },
        { "E2", "选项B" },
        { "F2", "正确答案" },
        { "A3", "1" },
        { "B3", "单选" },
        { "C3", "发现火情， 应当拨打哪个电话？" },
        { "D3", "119" },
        { "E3", "110" },
        { "F3", "A" },
        { "A4", "2" },
        { "C4", "进入施工现场\n必须佩戴什么？" },
        { "D4", "安全帽" },
        { "E4", "墨镜" },
        { "F4", "A" },
        { "A5", "3" },
        { "B5", "判断" },
        { "C5", "用电设备可以用湿手触摸。" },
        { "D5", "对" },
        { "E5", "错" },
        { "F5", "B" },
        { "A6", "4" },
        { "C6", "灭火器压力表指针在 <绿区> 表示 \"正常\"" },
        { "F6", "√" },
    };
    EXPECT_EQ(cells, expected);
}

struct GnumericCase {
    const char* name;
    const char* file;
};

// ctest and failure messages show the case by its name.
void PrintTo(const GnumericCase& value, std::ostream* out)
{
    *out << value.name;
}

class GnumericPageTest : public testing::TestWithParam<GnumericCase> { };

// gnumeric shows numbers by the column's width (so not every number reads as LibreOffice's do), names
// each table by its caption and writes no table for an empty sheet.
TEST_P(GnumericPageTest, SheetsAreNamedByCaptionsAndMergesKeepTheirPlace)
{
    auto workbook = OpenBank(kFixtureDir / GetParam().file);
    ASSERT_TRUE(workbook) << workbook.error().detail;
    EXPECT_EQ((*workbook)->sheetNames(), (std::vector<std::string> { "题库", "偏移" }));
    const CellMap cells = sheetCells(workbook);
    for (const auto& [address, text] : CellMap { { "A1", "序号" }, { "F1", "正确答案" }, { "AB1", "分值" },
             { "C3", "这句话部分加粗了" }, { "C4", "第一行\n第二行" }, { "D4", "2024-03-15" }, { "B6", "合并单元格" },
             { "E6", "007" }, { "F7", "D" }, { "C6", "" }, { "D7", "" } }) {
        SCOPED_TRACE(address);
        EXPECT_EQ(cells.count(address) ? cells.at(address) : "", text);
    }
    EXPECT_EQ(sheetCells(workbook, 1), (CellMap { { "A1", "起点" }, { "B2", "42" }, { "C3", "终点" } }));
}

INSTANTIATE_TEST_SUITE_P(Pages, GnumericPageTest,
    testing::Values(GnumericCase { "html40", "web/sample-gnumeric.html" },
        GnumericCase { "xhtml", "web/sample-gnumeric-xhtml.html" },
        GnumericCase { "fragment", "web/sample-gnumeric-fragment.html" }),
    [](const testing::TestParamInfo<GnumericCase>& info) { return std::string(info.param.name); });

struct HostileFile {
    const char* name;
    const char* file;
    ReadErrorCode code;
};

// ctest and failure messages show the case by its name.
void PrintTo(const HostileFile& value, std::ostream* out)
{
    *out << value.name;
}

class HostileWebFileTest : public testing::TestWithParam<HostileFile> { };

TEST_P(HostileWebFileTest, IsRefusedWithItsError)
{
    auto workbook = OpenBank(kFixtureDir / GetParam().file);
    ASSERT_FALSE(workbook) << GetParam().file << " was read";
    EXPECT_EQ(int(workbook.error().code), int(GetParam().code)) << workbook.error().detail;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileWebFileTest,
    testing::Values(HostileFile { "billionLaughs", "web/billion-laughs.xml", ReadErrorCode::Corrupt },
        HostileFile { "hugeSpans", "web/huge-spans.html", ReadErrorCode::TooLarge },
        HostileFile { "deepPage", "web/deep-nesting.html", ReadErrorCode::Corrupt },
        HostileFile { "deepXml", "web/deep-nesting.xml", ReadErrorCode::Corrupt }),
    [](const testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.name); });

TEST(WebFixtures, PageWithoutATableTellsTheTeacher)
{
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "tesvora-no-table.xls";
    std::ofstream(path) << "<html><head><meta charset=utf-8></head><body><p>登录已过期，请重新登录</p></body></html>";
    auto workbook = OpenBank(path);
    std::filesystem::remove(path);
    ASSERT_FALSE(workbook);
    EXPECT_EQ(int(workbook.error().code), int(ReadErrorCode::Unsupported));
    EXPECT_NE(workbook.error().message().find("含有表格的网页"), std::string::npos) << workbook.error().message();
}

} // namespace
} // namespace tesvora::bank
