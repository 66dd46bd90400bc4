// Web pages as web systems' "export to Excel" buttons write them: tables laid out as a browser lays
// them out, cell text as a browser shows it, tag soup forgiven, hostile pages refused quickly.
#include <gtest/gtest.h>

#include "../Fixtures.h"
#include "Readers.h"
#include "WebCells.h"

namespace tesvora::bank {
namespace {

struct PageCase {
    const char* name;
    const char* html;
    CellMap cells;
};

// ctest and failure messages show the case by its name.
void PrintTo(const PageCase& value, std::ostream* out)
{
    *out << value.name;
}

class HtmlLayoutTest : public testing::TestWithParam<PageCase> { };

TEST_P(HtmlLayoutTest, CellsOfTheFirstTable)
{
    EXPECT_EQ(sheetCells(openHtml(GetParam().html)), GetParam().cells);
}

const PageCase kLayoutCases[] = {
    { "spansLayLikeMergedCells",
        "<table><tr><td colspan=2 "
        "rowspan=2>A</td><td>B</td></tr><tr><td>C</td></tr><tr><td>D</td><td>E</td></tr></table>",
        { { "A1", "A" }, { "C1", "B" }, { "C2", "C" }, { "A3", "D" }, { "B3", "E" } } },
    { "rowspanInTheMiddleOfARow",
        "<table><tr><td>a</td><td rowspan=3>b</td><td>c</td></tr><tr><td>d</td><td>e</td></tr>"
        "<tr><td>f</td><td>g</td></tr></table>",
        { { "A1", "a" }, { "B1", "b" }, { "C1", "c" }, { "A2", "d" }, { "C2", "e" }, { "A3", "f" }, { "C3", "g" } } },
    { "rowspanZeroReachesTheEndOfItsRowGroup",
        "<table><tbody><tr><td rowspan=0>a<td>b<tr><td>c<tr><td>d</tbody><tbody><tr><td>e</table>",
        { { "A1", "a" }, { "B1", "b" }, { "B2", "c" }, { "B3", "d" }, { "A4", "e" } } },
    { "rowspanStopsAtItsRowGroup", "<table><thead><tr><td rowspan=3>h<td>x</thead><tbody><tr><td>y</tbody></table>",
        { { "A1", "h" }, { "B1", "x" }, { "A2", "y" } } },
    { "spanValuesReadAsBrowsersReadThem",
        "<table><tr><td colspan='2px'>a<td colspan=0>b<td colspan=x>c<td colspan=' +2'>d<td>e</table>",
        { { "A1", "a" }, { "C1", "b" }, { "D1", "c" }, { "E1", "d" }, { "G1", "e" } } },
    { "headerCellsAreCells", "<table><tr><th>题目</th><th>正确答案</th></tr></table>",
        { { "A1", "题目" }, { "B1", "正确答案" } } },
    { "unclosedCellsAndRowsAsTagSoup", "<TABLE border=1><TR><TD>1<TD>2<TR><TD>3</TABLE>",
        { { "A1", "1" }, { "B1", "2" }, { "A2", "3" } } },
    { "cellsWithoutARow", "<table><td>a<td>b</table>", { { "A1", "a" }, { "B1", "b" } } },
    { "textOutsideCellsIsNoCell", "<table>stray<tr><td>a</td></tr></table>", { { "A1", "a" } } },
    { "emptyRowsCount", "<table><tr></tr><tr><td>a</td></tr></table>", { { "A2", "a" } } },
    { "brIsALineBreakButNotAtTheEnds", "<table><tr><td><br>a<br>b<br></td><td>c<br><br>d</td><td><br></td></table>",
        { { "A1", "a\nb" }, { "B1", "c\n\nd" } } },
    { "whiteSpaceCollapsesAndIsTrimmed", "<table><tr><td>\n  a \t\r\n b  </td><td>a <br> b</td></table>",
        { { "A1", "a b" }, { "B1", "a\nb" } } },
    { "inlineMarkupIsFlattened",
        "<table><tr><td>这句话<b>部分<i>加粗</i></b>了</td><td><span>a</span> <font color=red>b</font></td></table>",
        { { "A1", "这句话部分加粗了" }, { "B1", "a b" } } },
    { "blocksStartLinesOfTheirOwn", "<table><tr><td><p>a</p><p>b</p>c<div>d</div><ul><li>e<li>f</ul></td></table>",
        { { "A1", "a\nb\nc\nd\ne\nf" } } },
    { "noBreakSpacesAreSpacesAndTrimmed", "<table><tr><td>&nbsp;</td><td>a&nbsp;&nbsp;b</td><td>&nbsp;c </td></table>",
        { { "B1", "a  b" }, { "C1", "c" } } },
    { "entitiesAreTheirCharacters", "<table><tr><td>&lt;b&gt; &amp; &#x221A; &quot;&#10;</td></table>",
        { { "A1", "<b> & √ \"" } } },
    { "scriptAndStyleShowNothing",
        "<table><tr><td>a<script>document.write('<td>x</td>')</script><style>td{}</style>b</td></table>",
        { { "A1", "ab" } } },
    { "preformattedTextKeepsItsSpaces", "<table><tr><td><pre>a  b\nc</pre></td></table>", { { "A1", "a  b\nc" } } },
    { "undeclaredEntitiesStayText",
        "<html><!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><table><tr><td>&b;</td></table>",
        { { "A1", "&b;" } } },
};

INSTANTIATE_TEST_SUITE_P(Pages, HtmlLayoutTest, testing::ValuesIn(kLayoutCases),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

std::vector<std::string> sheetNames(const Expected<std::unique_ptr<Workbook>>& workbook)
{
    return workbook ? (*workbook)->sheetNames() : std::vector<std::string> { "error: " + workbook.error().detail };
}

TEST(HtmlReader, EachTableWithTextIsASheetNamedByItsCaption)
{
    auto workbook = openHtml("<table><caption> 成绩\n表 </caption><tr><td>a</table><table><tr><td></table>"
                             "<table><tr><td>b</table>");
    EXPECT_EQ(sheetNames(workbook), (std::vector<std::string> { "成绩 表", "Sheet2" }));
    EXPECT_EQ(sheetCells(workbook, 1), (CellMap { { "A1", "b" } }));
}

TEST(HtmlReader, APageOfEmptyTablesIsOneEmptySheet)
{
    auto workbook = openHtml("<table><tr><td>&nbsp;</td></tr></table><table></table>");
    EXPECT_EQ(sheetNames(workbook), std::vector<std::string> { "Sheet1" });
    EXPECT_EQ(sheetCells(workbook), CellMap {});
}

// A table inside a cell is a sheet of its own, after the table holding it; the outer cell keeps
// only its own text, with the inner table's place as a line break.
TEST(HtmlReader, ANestedTableIsASheetOfItsOwn)
{
    auto workbook = openHtml("<table><tr><td>标题<table><tr><td>in1<td>in2<tr><td>in3</table>说明</td><td>o2</td></tr>"
                             "<tr><td>o3</table>");
    EXPECT_EQ(sheetNames(workbook), (std::vector<std::string> { "Sheet1", "Sheet2" }));
    EXPECT_EQ(sheetCells(workbook, 0), (CellMap { { "A1", "标题\n说明" }, { "B1", "o2" }, { "A2", "o3" } }));
    EXPECT_EQ(sheetCells(workbook, 1), (CellMap { { "A1", "in1" }, { "B1", "in2" }, { "A2", "in3" } }));
}

TEST(HtmlReader, APageWithoutATableIsUnsupported)
{
    for (const char* page : { "<html><body><p>没有表格</p></body></html>", "<html>", "<!DOCTYPE html>" }) {
        SCOPED_TRACE(page);
        auto workbook = openHtml(page);
        ASSERT_FALSE(workbook);
        EXPECT_EQ(int(workbook.error().code), int(ReadErrorCode::Unsupported));
        EXPECT_NE(workbook.error().detail.find("without any table"), std::string::npos) << workbook.error().detail;
    }
}

struct CharsetCase {
    const char* name;
    std::string bytes;
};

// ctest and failure messages show the case by its name.
void PrintTo(const CharsetCase& value, std::ostream* out)
{
    *out << value.name;
}

// "中文" as GBK, UTF-8 and UTF-16 bytes.
const std::string kGbk = "\xD6\xD0\xCE\xC4";
const std::string kUtf8 = "中文";

std::string utf16(std::u16string_view text, bool littleEndian)
{
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        const char low = char(unit & 0xFF), high = char(unit >> 8);
        bytes += littleEndian ? std::string { low, high } : std::string { high, low };
    }
    return bytes;
}

class HtmlCharsetTest : public testing::TestWithParam<CharsetCase> { };

TEST_P(HtmlCharsetTest, ChineseTextReadsRight)
{
    EXPECT_EQ(sheetCells(openHtml(GetParam().bytes)), (CellMap { { "A1", "中文" } }));
}

INSTANTIATE_TEST_SUITE_P(Charsets, HtmlCharsetTest,
    testing::Values(CharsetCase { "metaCharsetGb2312", "<meta charset=gb2312><table><td>" + kGbk },
        CharsetCase {
            "httpEquivGbk", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GBK\"><table><td>" + kGbk },
        CharsetCase { "undeclaredGbk", "<table><td>" + kGbk },
        CharsetCase { "declaredUtf8ButGbk", "<meta charset=\"utf-8\"><table><td>" + kGbk },
        CharsetCase { "undeclaredUtf8", "<table><td>" + kUtf8 },
        CharsetCase { "utf8Bom", "\xEF\xBB\xBF<table><td>" + kUtf8 },
        CharsetCase { "utf8BomBeatsMeta", "\xEF\xBB\xBF<meta charset=gbk><table><td>" + kUtf8 },
        CharsetCase { "utf16LeBom", utf16(u"<meta charset=utf-8><table><td>中文", true) },
        CharsetCase { "utf16BeBom", utf16(u"<table><td>中文", false) },
        CharsetCase { "big5", "<meta charset='big5'><table><td>\xA4\xA4\xA4\xE5" }),
    [](const testing::TestParamInfo<CharsetCase>& info) { return std::string(info.param.name); });

std::string repeat(std::string_view piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct HostileCase {
    const char* name;
    std::string html;
    ReadErrorCode code;
};

// ctest and failure messages show the case by its name.
void PrintTo(const HostileCase& value, std::ostream* out)
{
    *out << value.name;
}

class HtmlHostileTest : public testing::TestWithParam<HostileCase> { };

TEST_P(HtmlHostileTest, IsRefusedWithItsError)
{
    auto workbook = openHtml(GetParam().html);
    ASSERT_FALSE(workbook) << "read";
    EXPECT_EQ(int(workbook.error().code), int(GetParam().code)) << workbook.error().detail;
}

INSTANTIATE_TEST_SUITE_P(Pages, HtmlHostileTest,
    testing::Values(HostileCase { "deepNesting", "<table><tr><td>" + repeat("<div>", 100000), ReadErrorCode::Corrupt },
        HostileCase { "deeplyNestedTables", repeat("<table><tr><td>", 5000), ReadErrorCode::Corrupt },
        HostileCase {
            "moreTablesThanSheets", repeat("<table><tr><td>x</table>", kMaxSheets + 1), ReadErrorCode::TooLarge },
        HostileCase { "hugeSpansPastTheLastColumn",
            "<table>" + repeat("<tr><td colspan=2147483647 rowspan=2147483647>x", 20), ReadErrorCode::TooLarge },
        HostileCase { "cellsPastTheLastColumn", "<table><tr>" + repeat("<td colspan=1000>", 16) + repeat("<td>x", 385),
            ReadErrorCode::TooLarge },
        HostileCase {
            "rowsPastTheLastRow", "<table>" + repeat("<tr>", kMaxRows) + "<tr><td>x", ReadErrorCode::TooLarge }),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(HtmlReader, TablesAndColumnsUpToTheCapsRead)
{
    auto tables = openHtml(repeat("<table><tr><td>x</table>", kMaxSheets));
    ASSERT_TRUE(tables) << tables.error().detail;
    EXPECT_EQ((*tables)->sheetNames().size(), size_t(kMaxSheets));
    auto columns = openHtml("<table><tr>" + repeat("<td colspan=1000>", 16) + repeat("<td>x", 384));
    ASSERT_TRUE(columns) << columns.error().detail;
    EXPECT_EQ((*(*columns)->loadSheet(0))->usedRange(), (UsedRange { 1, 1, 16001, kMaxCols }));
    auto rows = openHtml("<table>" + repeat("<tr>", kMaxRows - 1) + "<tr><td>x");
    ASSERT_TRUE(rows) << rows.error().detail;
    EXPECT_EQ((*(*rows)->loadSheet(0))->usedRange(), (UsedRange { kMaxRows, kMaxRows, 1, 1 }));
}

// The parser is fed in pieces; a cell's text longer than a piece still reads whole, entities too.
TEST(HtmlReader, ALongCellReadsWhole)
{
    for (const auto& [run, shown] : { std::pair { "题 a&gt;b ", "题 a>b " }, std::pair { "题&lt;&nbsp;", "题< " } }) {
        SCOPED_TRACE(run);
        const std::string page = "<table><tr><td>x" + repeat(run, 40000) + "x</td><td>y</td></tr></table>";
        EXPECT_EQ(sheetCells(openHtml(page)), (CellMap { { "A1", "x" + repeat(shown, 40000) + "x" }, { "B1", "y" } }));
    }
}

TEST(HtmlReader, ACellPastTheCellCapIsCut)
{
    // Far longer than the cap and than the pieces the parser is fed in, and without white space.
    auto workbook = openHtml("<table><tr><td>" + repeat("长", 8 * kMaxCellBytes));
    ASSERT_TRUE(workbook) << workbook.error().detail;
    const std::string text = *(*(*workbook)->loadSheet(0))->cell(1, 1);
    EXPECT_LE(text.size(), kMaxCellBytes);
    EXPECT_GT(text.size(), kMaxCellBytes - 3);
    EXPECT_TRUE(text.ends_with("长"));
}

} // namespace
} // namespace tesvora::bank
