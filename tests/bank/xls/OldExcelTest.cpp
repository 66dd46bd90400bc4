// The first record of a file tells Excel 2.x–4.0 worksheets from everything else.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "xls/OldExcel.h"

namespace tesvora::bank {
namespace {

using namespace std::string_literals;

struct HeadCase {
    const char* name;
    std::string head;
    std::optional<std::string> format;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HeadCase& head, std::ostream* out)
{
    *out << head.name;
}

class OldExcelTest : public testing::TestWithParam<HeadCase> { };

TEST_P(OldExcelTest, NamesTheFormatOfTheFirstRecord)
{
    EXPECT_EQ(oldExcelFormat(GetParam().head), GetParam().format);
}

// BOF records as the old versions wrote them: id, length, version, substream type (little-endian).
INSTANTIATE_TEST_SUITE_P(Heads, OldExcelTest,
    testing::Values(HeadCase { "biff2Worksheet", "\x09\x00\x04\x00\x07\x00\x10\x00"s, "Excel 2.x (BIFF2) worksheet" },
        HeadCase { "biff3Worksheet", "\x09\x02\x06\x00\x00\x00\x10\x00\xF1\x30"s, "Excel 3.0 (BIFF3) worksheet" },
        HeadCase { "biff4Chart", "\x09\x04\x06\x00\x00\x00\x20\x00"s, "Excel 4.0 (BIFF4) chart" },
        HeadCase { "biff4Workbook", "\x09\x04\x06\x00\x00\x00\x00\x01"s, "Excel 4.0 (BIFF4) workbook" },
        HeadCase { "biff8BofIsNotOld", "\x09\x08\x10\x00\x00\x06\x05\x00"s, std::nullopt },
        HeadCase { "unknownSubstreamType", "\x09\x02\x06\x00\x00\x00\x11\x00"s, std::nullopt },
        HeadCase { "lengthTooShortForABof", "\x09\x02\x02\x00\x00\x00\x10\x00"s, std::nullopt },
        HeadCase { "cutShort", "\x09\x02\x06\x00\x00\x00\x10"s, std::nullopt },
        HeadCase { "tabSeparatedText", "\t\x02\x06\x00题目"s, std::nullopt }),
    [](const testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tesvora::bank
