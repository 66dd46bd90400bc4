// Telling web pages and Excel 2003 XML from csv by their first bytes.
#include <gtest/gtest.h>

#include "web/WebText.h"

namespace tesvora::bank {
namespace {

struct SniffCase {
    const char* name;
    std::string bytes;
    WebFormat format;
};

// ctest and failure messages show the case by its name.
void PrintTo(const SniffCase& value, std::ostream* out)
{
    *out << value.name;
}

class SniffTest : public testing::TestWithParam<SniffCase> { };

TEST_P(SniffTest, TellsTheFormat)
{
    EXPECT_EQ(int(sniffWebFormat(GetParam().bytes)), int(GetParam().format));
}

const char kWorkbook[] = "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">";

INSTANTIATE_TEST_SUITE_P(Starts, SniffTest,
    testing::Values(SniffCase { "doctype", "<!DOCTYPE html>\n<html>", WebFormat::Html },
        SniffCase { "upperCaseHtml", "<HTML><BODY>", WebFormat::Html },
        SniffCase { "bomSpaceAndTable", "\xEF\xBB\xBF \r\n\t<table border=1>", WebFormat::Html },
        SniffCase { "metaFirst", "<meta charset=gb2312>", WebFormat::Html },
        SniffCase { "savedFromComment", "<!-- saved from url=(0014)about:internet -->\n<html>", WebFormat::Html },
        SniffCase {
            "xhtml", "<?xml version=\"1.0\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0//EN\">", WebFormat::Html },
        SniffCase { "utf16LeBom", std::string("\xFF\xFE<\0t\0a\0b\0l\0e\0>\0", 16), WebFormat::Html },
        SniffCase { "msoApplication", "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n<Workbook>",
            WebFormat::SpreadsheetMl },
        SniffCase { "workbookInTheNamespace", std::string("<?xml version=\"1.0\" encoding=\"gb2312\"?>") + kWorkbook,
            WebFormat::SpreadsheetMl },
        SniffCase { "prefixedWorkbook", "<ss:Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">",
            WebFormat::SpreadsheetMl },
        SniffCase {
            "workbookInAnotherNamespace", "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:other\">", WebFormat::None },
        // A DOCTYPE may stand before the PI: the file is still a workbook, which the XML reader then refuses.
        SniffCase { "doctypeBeforeMsoApplication",
            "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]>\n<?mso-application progid=\"Excel.Sheet\"?>"
            "<Workbook>",
            WebFormat::SpreadsheetMl },
        SniffCase { "doctypeBeforeWorkbook", std::string("<!DOCTYPE Workbook>") + kWorkbook, WebFormat::SpreadsheetMl },
        SniffCase { "otherXml", "<?xml version=\"1.0\"?><note>x</note>", WebFormat::None },
        SniffCase { "csv", "序号,题目\n1,<table>", WebFormat::None },
        SniffCase { "csvOfMarkupLookalike", "<tablet>,x", WebFormat::None },
        SniffCase { "unclosedComment", "<!-- <html>", WebFormat::None }, SniffCase { "empty", "", WebFormat::None }),
    [](const testing::TestParamInfo<SniffCase>& info) { return std::string(info.param.name); });

TEST(XmlEncoding, DeclaredEncodingsExpatReadsAreKept)
{
    for (const char* xml : { "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", "<?xml version=\"1.0\"?><a/>", "<a/>",
             "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"gb2312\"?><a/>" }) {
        SCOPED_TRACE(xml);
        EXPECT_EQ(xmlToReadableEncoding(xml), xml);
    }
}

TEST(XmlEncoding, Gb2312IsConvertedAndRedeclared)
{
    EXPECT_EQ(xmlToReadableEncoding("<?xml version='1.0' encoding='GB2312' standalone='yes'?><a>\xD6\xD0</a>"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>中</a>");
}

} // namespace
} // namespace tesvora::bank
