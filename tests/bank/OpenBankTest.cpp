// The front door decides a file's kind from its first bytes alone, whatever its name says.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "OpenBank.h"

namespace tesvora::bank {
namespace {

TEST(OpenBank, SniffsTheKindOfFileFromItsFirstBytes)
{
    const struct {
        const char* file;
        FileFormat format;
    } cases[] = {
        { "sample.xls", FileFormat::Xls },
        { "encrypted.xlsx", FileFormat::Xls }, // a compound file, which the xls reader tells encrypted
        { "real/ExcelDataReader/as3xls_BIFF3.xls", FileFormat::OldExcel }, { "sample.xlsx", FileFormat::Zip },
        { "sample.ods", FileFormat::Zip }, { "web/题库 导出.xls", FileFormat::Html },
        { "web/sample-libreoffice-utf16.html", FileFormat::Html },
        { "web/sample-libreoffice-xml.xls", FileFormat::SpreadsheetMl },
        { "web/doctype-before-mso-application.xml", FileFormat::SpreadsheetMl }, { "sample-gbk.csv", FileFormat::Csv },
        { "picture.png", FileFormat::Csv }, // the csv reader refuses it as binary
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(int(c.format), int(sniffFormat(std::string_view(bytes).substr(0, kSniffBytes))));
    }
    EXPECT_EQ(int(FileFormat::Csv), int(sniffFormat("")));
    EXPECT_EQ(int(FileFormat::Csv), int(sniffFormat("PK\x03")));
}

} // namespace
} // namespace tesvora::bank
