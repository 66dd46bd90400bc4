// Excel 2003 XML workbooks: sheets, cell positions and merges, and each data type as the spreadsheet
// shows it; malformed and hostile files refused with their error.
#include <gtest/gtest.h>

#include "Readers.h"
#include "WebCells.h"
#include "web/SpreadsheetMlCell.h"

namespace tesvora::bank {
namespace {

const std::string kOpen = "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
                          "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                          "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                          "xmlns:html=\"http://www.w3.org/TR/REC-html40\">";

// A workbook of one sheet whose <Table> holds `rows`.
std::string workbook(const std::string& rows)
{
    return kOpen + "<Worksheet ss:Name=\"题库\"><Table>" + rows + "</Table></Worksheet></Workbook>";
}

std::string dataCell(const char* type, const char* data)
{
    return std::string("<Row><Cell><Data ss:Type=\"") + type + "\">" + data + "</Data></Cell></Row>";
}

struct DataCase {
    const char* name;
    std::string xml;
    const char* text;
};

// ctest and failure messages show the case by its name.
void PrintTo(const DataCase& value, std::ostream* out)
{
    *out << value.name;
}

class SpreadsheetMlDataTest : public testing::TestWithParam<DataCase> { };

TEST_P(SpreadsheetMlDataTest, ShowsAsTheSpreadsheetShowsIt)
{
    const CellMap expected = *GetParam().text ? CellMap { { "A1", GetParam().text } } : CellMap {};
    EXPECT_EQ(sheetCells(openSpreadsheetMl(workbook(GetParam().xml))), expected);
}

INSTANTIATE_TEST_SUITE_P(Types, SpreadsheetMlDataTest,
    testing::Values(DataCase { "number", dataCell("Number", "0.5"), "0.5" },
        DataCase { "numberAsLibreOfficeWritesExponents", dataCell("Number", "1E+020"), "1E+20" },
        DataCase { "numberWithSpacesAndPlus", dataCell("Number", " +123456789012 "), "123456789012" },
        DataCase { "numberThatIsNoneStaysText", dataCell("Number", "1,234.5"), "1,234.5" },
        DataCase { "booleanTrue", dataCell("Boolean", "1"), "TRUE" },
        DataCase { "booleanFalse", dataCell("Boolean", "0"), "FALSE" },
        DataCase { "date", dataCell("DateTime", "2024-03-15T00:00:00.000"), "2024/3/15" },
        DataCase { "dateTime", dataCell("DateTime", "2024-03-15T13:45:30.000"), "2024/3/15 13:45:30" },
        DataCase { "timeAsExcelWritesIt", dataCell("DateTime", "1899-12-31T08:05:09.000"), "8:05:09" },
        DataCase { "secondsAreRounded", dataCell("DateTime", "2024-03-15T13:45:29.600"), "2024/3/15 13:45:30" },
        DataCase { "leapDayOf1900", dataCell("DateTime", "1900-02-29T00:00:00.000"), "1900/2/29" },
        DataCase { "dayAfterThe1900LeapDay", dataCell("DateTime", "1900-03-01T00:00:00.000"), "1900/3/1" },
        DataCase { "dateBeforeTheEpoch", dataCell("DateTime", "1850-06-01T00:00:00.000"), "1850/6/1" },
        DataCase { "dateTimeThatIsNoneStaysText", dataCell("DateTime", "明天"), "明天" },
        DataCase { "error", dataCell("Error", "#DIV/0!"), "#DIV/0!" },
        DataCase { "stringKeepsItsSpacesAndLineBreaks", dataCell("String", " 第一行&#10;第二行 "), " 第一行\n第二行 " },
        DataCase { "richText",
            "<Row><Cell><ss:Data ss:Type=\"String\" "
            "xmlns=\"http://www.w3.org/TR/REC-html40\">这句话<B>部分<I>加粗</I></B>"
            "<Font html:Color=\"#FF0000\">了</Font></ss:Data></Cell></Row>",
            "这句话部分加粗了" },
        DataCase { "noTypeIsText", "<Row><Cell><Data>abc</Data></Cell></Row>", "abc" },
        DataCase { "commentIsNotTheValue",
            "<Row><Cell><Comment ss:Author=\"x\"><ss:Data xmlns=\"http://www.w3.org/TR/REC-html40\">批注</ss:Data>"
            "</Comment></Cell></Row>",
            "" },
        DataCase { "formulaCellShowsItsResult",
            "<Row><Cell ss:Formula=\"=1/3\"><Data ss:Type=\"Number\">0.333333333333333</Data></Cell></Row>",
            "0.333333333333333" }),
    [](const testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

TEST(SpreadsheetMlReader, IndexesAndMergesPlaceCells)
{
    const std::string rows = "<Row><Cell ss:MergeAcross=\"2\" ss:MergeDown=\"1\"><Data ss:Type=\"String\">合并</Data>"
                             "</Cell><Cell><Data ss:Type=\"String\">D1</Data></Cell>"
                             "<Cell ss:Index=\"27\"><Data ss:Type=\"String\">AA1</Data></Cell></Row>"
                             "<Row><Cell ss:Index=\"4\"><Data ss:Type=\"String\">D2</Data></Cell></Row>"
                             "<Row ss:Index=\"5\" ss:Span=\"2\"><Cell><Data ss:Type=\"String\">A5</Data></Cell></Row>"
                             "<Row><Cell/><Cell><Data ss:Type=\"String\">B8</Data></Cell></Row>";
    EXPECT_EQ(sheetCells(openSpreadsheetMl(workbook(rows))),
        (CellMap {
            { "A1", "合并" }, { "D1", "D1" }, { "AA1", "AA1" }, { "D2", "D2" }, { "A5", "A5" }, { "B8", "B8" } }));
}

TEST(SpreadsheetMlReader, EachWorksheetIsASheet)
{
    auto book = openSpreadsheetMl(kOpen
        + "<Worksheet ss:Name=\"一\"><Table/></Worksheet><Worksheet><Table><Row><Cell>"
          "<Data ss:Type=\"Number\">2</Data></Cell></Row></Table></Worksheet></Workbook>");
    ASSERT_TRUE(book) << book.error().detail;
    EXPECT_EQ((*book)->sheetNames(), (std::vector<std::string> { "一", "Sheet2" }));
    EXPECT_EQ(sheetCells(book, 0), CellMap {});
    EXPECT_EQ(sheetCells(book, 1), (CellMap { { "A1", "2" } }));
}

TEST(SpreadsheetMlReader, ADeclaredEncodingExpatLacksIsConverted)
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
        + workbook(dataCell("String", "caf\xE9")).substr(kOpen.find("<?mso"));
    EXPECT_EQ(sheetCells(openSpreadsheetMl(xml)), (CellMap { { "A1", "café" } }));
}

std::string repeat(std::string_view piece, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct BadCase {
    const char* name;
    std::string xml;
    ReadErrorCode code;
};

// ctest and failure messages show the case by its name.
void PrintTo(const BadCase& value, std::ostream* out)
{
    *out << value.name;
}

class SpreadsheetMlBadTest : public testing::TestWithParam<BadCase> { };

TEST_P(SpreadsheetMlBadTest, IsRefusedWithItsError)
{
    auto book = openSpreadsheetMl(GetParam().xml);
    ASSERT_FALSE(book) << "read";
    EXPECT_EQ(int(book.error().code), int(GetParam().code)) << book.error().detail;
}

INSTANTIATE_TEST_SUITE_P(Files, SpreadsheetMlBadTest,
    testing::Values(
        BadCase { "billionLaughs",
            "<?xml version=\"1.0\"?><!DOCTYPE Workbook [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                + workbook(dataCell("String", "&b;")).substr(kOpen.find("<Workbook")),
            ReadErrorCode::Corrupt },
        BadCase { "undefinedEntity", workbook(dataCell("String", "&xxe;")), ReadErrorCode::Corrupt },
        BadCase { "truncated", workbook(dataCell("String", "x")).substr(0, 300), ReadErrorCode::Corrupt },
        BadCase { "indexZero", workbook("<Row ss:Index=\"0\"/>"), ReadErrorCode::Corrupt },
        BadCase { "indexNoNumber", workbook("<Row><Cell ss:Index=\"B\"/></Row>"), ReadErrorCode::Corrupt },
        BadCase { "rowPastTheLast", workbook("<Row ss:Index=\"1048577\"/>"), ReadErrorCode::TooLarge },
        BadCase {
            "rowIndexOverflowing", workbook("<Row ss:Index=\"99999999999999999999999\"/>"), ReadErrorCode::TooLarge },
        BadCase { "columnPastTheLast", workbook("<Row><Cell ss:Index=\"16385\"/></Row>"), ReadErrorCode::TooLarge },
        BadCase { "mergePastTheLastColumn", workbook("<Row><Cell ss:MergeAcross=\"2147483647\"/><Cell/></Row>"),
            ReadErrorCode::TooLarge },
        BadCase { "deepNesting",
            workbook("<Row><Cell><Data ss:Type=\"String\">" + repeat("<B>", 1000) + "</Data></Cell></Row>"),
            ReadErrorCode::Corrupt },
        BadCase { "moreSheetsThanTheCap", kOpen + repeat("<Worksheet ss:Name=\"s\"/>", kMaxSheets + 1) + "</Workbook>",
            ReadErrorCode::TooLarge },
        BadCase { "noWorksheet", kOpen + "</Workbook>", ReadErrorCode::Corrupt },
        BadCase { "anotherRootElement", "<?xml version=\"1.0\"?><?mso-application progid=\"Excel.Sheet\"?><html/>",
            ReadErrorCode::Unsupported }),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(SpreadsheetMlReader, SheetsUpToTheCapRead)
{
    auto book = openSpreadsheetMl(kOpen + repeat("<Worksheet ss:Name=\"s\"/>", kMaxSheets) + "</Workbook>");
    ASSERT_TRUE(book) << book.error().detail;
    EXPECT_EQ((*book)->sheetNames().size(), size_t(kMaxSheets));
}

TEST(SpreadsheetMlCell, SerialsOfIsoDates)
{
    EXPECT_DOUBLE_EQ(*spreadsheetMlSerial("1900-01-01T00:00:00.000"), 1.0);
    EXPECT_DOUBLE_EQ(*spreadsheetMlSerial("1900-02-28"), 59.0);
    EXPECT_DOUBLE_EQ(*spreadsheetMlSerial("1900-03-01"), 61.0);
    EXPECT_DOUBLE_EQ(*spreadsheetMlSerial("2020-01-01T00:00:00.000"), 43831.0);
    EXPECT_DOUBLE_EQ(*spreadsheetMlSerial("1899-12-31T12:00:00"), 0.5);
    for (const char* bad : { "", "2020-13-01", "2020-01-01T25:00:00", "2020-01-01T", "2020-01-01x", "1899-12-30",
             "20-01-01", "2020-01-01T00:00:00.x" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(spreadsheetMlSerial(bad));
    }
}

} // namespace
} // namespace tesvora::bank
