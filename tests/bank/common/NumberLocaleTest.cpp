// Numbers and dates read the same under a decimal-comma locale as under "C": the window runs
// under the user's locale, which QApplication takes from the environment.
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>

#include "../../TestPlatform.h"
#include "../Fixtures.h"
#include "CellAddress.h"
#include "OpenBank.h"
#include "common/CellFormat.h"
#include "common/IsoDate.h"

namespace tesvora::bank {
namespace {

// Switches every category to a German locale (decimal comma) for one test and back afterwards.
class GermanLocale : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing_platform::useDecimalCommaLocale()) << "install locales-all (scripts/install-deps.sh)";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GermanLocale, NumbersAreWrittenAndReadWithAPoint)
{
    EXPECT_EQ(formatNumber(1.5), "1.5");
    EXPECT_EQ(formatNumber(-3.25e-9), "-3.25E-09");
    EXPECT_EQ(parseNumber("1.5"), 1.5);
    EXPECT_EQ(parseNumber("+2.5E3"), 2500.0);
    EXPECT_EQ(parseNumber("1,5"), std::nullopt);
    EXPECT_EQ(parseNumber(""), std::nullopt);
    EXPECT_EQ(parseNumber("1.5 "), std::nullopt);
    EXPECT_EQ(formatSerialDate(45000.75, DateKind::DateTime, false), "2023/3/15 18:00:00");
    EXPECT_EQ(formatIsoDuration("PT01H02M03.5S"), "1:02:04");
    EXPECT_EQ(formatIsoDate("2024-03-15T13:45:29.6"), "2024/3/15 13:45:30");
}

std::map<std::string, std::string> allCells(const std::string& file)
{
    std::map<std::string, std::string> cells;
    auto workbook = OpenBank(kFixtureDir / file);
    if (!workbook)
        return { { "error", workbook.error().detail } };
    auto sheet = SelectSheet(**workbook, 1);
    if (!sheet)
        return { { "error", sheet.error().detail } };
    auto read = (*sheet)->forEachCell(
        [&](int row, int col, const std::string& text) { cells[CellAddress(row, col)] = text; });
    if (!read)
        cells["error"] = read.error().detail;
    return cells;
}

class GermanLocaleFile : public GermanLocale, public testing::WithParamInterface<const char*> { };

// Every cell of each format reads as it does under "C"; AB3 holds -3.25 in the samples.
TEST_P(GermanLocaleFile, CellsReadAsUnderC)
{
    std::setlocale(LC_ALL, "C");
    const auto expected = allCells(GetParam());
    ASSERT_TRUE(testing_platform::useDecimalCommaLocale());
    const auto cells = allCells(GetParam());
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(cells.count("error"), 0u);
    const auto minus = cells.find("AB3");
    const auto date = cells.find("B2");
    EXPECT_TRUE((minus != cells.end() && minus->second == "-3.25")
        || (date != cells.end() && date->second == "1904/1/2 6:00:00"));
}

INSTANTIATE_TEST_SUITE_P(Formats, GermanLocaleFile,
    testing::Values("sample.xlsx", "sample.ods", "sample.xls", "sample.csv", "sample-gnumeric.ods", "date1904.xlsx",
        "date1904.xls"),
    [](const testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        for (char& c : name)
            if (!std::isalnum((unsigned char)c))
                c = '_';
        return name;
    });

} // namespace
} // namespace tesvora::bank
