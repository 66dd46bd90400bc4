#include <gtest/gtest.h>

#include <limits>

#include "common/CellFormat.h"

using namespace tesvora::bank;

TEST(CellFormat, NumbersShowAsGeneralCellsDo)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        { 1, "1" },
        { 0.5, "0.5" },
        { 0.1 + 0.2, "0.3" },
        { 1e20, "1E+20" },
        { -3, "-3" },
        { -0.0, "0" },
        { 123456789012345.0, "123456789012345" },
        { 1234567890123456.0, "1.23456789012346E+15" },
        { 1e-7, "1E-07" },
        { std::numeric_limits<double>::infinity(), "#NUM!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatNumber(c.value), c.text);
    }
}

// The text follows the value whatever the format's kind: calamine's date.xlsx holds 10.632 under
// "[hh]:mm:ss" and Excel shows it as 1900/1/10 15:10:10.
TEST(CellFormat, SerialDatesFollowTheValue)
{
    const struct {
        double serial;
        DateKind kind;
        bool date1904;
        const char* text;
    } cases[] = {
        { 45000, DateKind::Date, false, "2023/3/15" },
        { 45000, DateKind::Time, false, "2023/3/15" },
        { 1, DateKind::Date, false, "1900/1/1" },
        { 59, DateKind::Date, false, "1900/2/28" },
        { 60, DateKind::Date, false, "1900/2/29" }, // the 1900 leap-year day spreadsheets keep
        { 61, DateKind::Date, false, "1900/3/1" },
        { 10.6320601851852, DateKind::Time, false, "1900/1/10 15:10:10" },
        { 10.6320601851852, DateKind::Time, true, "1904/1/11 15:10:10" },
        { 1, DateKind::Date, true, "1904/1/2" },
        { 0.5, DateKind::Date, true, "12:00:00" },
        { 43538, DateKind::Date, true, "2023/3/15" },
        { 45000.75, DateKind::Date, false, "2023/3/15 18:00:00" },
        { 43831.042372685202, DateKind::Date, false, "2020/1/1 1:01:01" },
        { 39940.459050925926, DateKind::DateTime, false, "2009/5/7 11:01:02" },
        { 0.5, DateKind::Date, false, "12:00:00" },
        { 0, DateKind::Date, false, "0:00:00" },
        { 0.0416666666666667, DateKind::Time, false, "1:00:00" },
        { 0.0000057870, DateKind::Time, false, "0:00:00" }, // 0.49 s rounds down
        { 0.0000063657, DateKind::Time, false, "0:00:01" }, // 0.55 s rounds up, not cut
        { 1.5 / 86400 + 45000, DateKind::DateTime, false, "2023/3/15 0:00:02" },
        { 0.999999999, DateKind::Time, false, "1900/1/1" }, // rounds to the next midnight
        { 45000.999999999, DateKind::DateTime, false, "2023/3/16" },
        { 2958465.5, DateKind::DateTime, false, "9999/12/31 12:00:00" },
        { 2958466, DateKind::Date, false, "2958466" },
        { -1, DateKind::Date, false, "-1" },
        { -0.5, DateKind::Time, false, "-0.5" },
        { std::numeric_limits<double>::quiet_NaN(), DateKind::Date, false, "#NUM!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatSerialDate(c.serial, c.kind, c.date1904), c.text);
    }
}

TEST(CellFormat, BuiltinFormatsIncludeTheChineseDatesAndTimes)
{
    const struct {
        int id;
        bool isDate;
        DateKind kind;
    } cases[] = {
        { 0, false, DateKind::Date },
        { 2, false, DateKind::Date },
        { 14, true, DateKind::Date },
        { 18, true, DateKind::Time },
        { 22, true, DateKind::DateTime },
        { 26, false, DateKind::Date },
        { 27, true, DateKind::Date }, // yyyy"年"m"月"
        { 31, true, DateKind::Date }, // yyyy"年"m"月"d"日"
        { 32, true, DateKind::Time }, // h"时"mm"分"
        { 35, true, DateKind::Time }, // 上午/下午h"时"mm"分"ss"秒"
        { 36, true, DateKind::Date },
        { 37, false, DateKind::Date },
        { 49, false, DateKind::Date },
        { 50, true, DateKind::Date },
        { 55, true, DateKind::Time },
        { 58, true, DateKind::Date }, // m"月"d"日"
        { 59, false, DateKind::Date },
        { 164, false, DateKind::Date },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        DateKind kind = DateKind::Date;
        EXPECT_EQ(isBuiltinDateFormat(c.id, &kind), c.isDate);
        if (c.isDate) {
            EXPECT_EQ(kind, c.kind);
        }
    }
}

TEST(CellFormat, DateFormatCodesAreToldFromNumberCodes)
{
    const struct {
        const char* code;
        bool isDate;
        DateKind kind;
    } cases[] = {
        { "yyyy-mm-dd", true, DateKind::Date },
        { "YYYY/MM/DD", true, DateKind::Date },
        { "yyyy\"年\"m\"月\"d\"日\"", true, DateKind::Date },
        { "[$-804]yyyy年m月d日", true, DateKind::Date },
        { "mmm-yy", true, DateKind::Date },
        { "h:mm:ss", true, DateKind::Time },
        { "hh:mm AM/PM", true, DateKind::Time },
        { "[h]:mm", true, DateKind::Time },
        { "yyyy/m/d h:mm", true, DateKind::DateTime },
        { "[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\"", true, DateKind::Date },
        { "[DBNum1][$-804]m\"月\"d\"日\"", true, DateKind::Date },
        { "[DBNum1]上午/下午h\"时\"mm\"分\"", true, DateKind::Time },
        { "yyyy\"年\"m\"月\"d\"日\"\\ h:mm:ss", true, DateKind::DateTime },
        { "[$-F800]dddd, mmmm dd, yyyy", true, DateKind::Date },
        { "[mm]:ss", true, DateKind::Time },
        { "General", false, DateKind::Date },
        { "0.00", false, DateKind::Date },
        { "0.00E+00", false, DateKind::Date },
        { "#,##0 \"days\"", false, DateKind::Date },
        { "[Red]0.00", false, DateKind::Date },
        { "[Magenta]0.00", false, DateKind::Date },
        { "[$-804]0.00", false, DateKind::Date },
        { "[DBNum1]General", false, DateKind::Date },
        { "GENERAL", false, DateKind::Date },
        { "\"￥\"#,##0.00;\"￥\"\\-#,##0.00", false, DateKind::Date },
        { "0;[Red]-0", false, DateKind::Date },
        { "@", false, DateKind::Date },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        DateKind kind = DateKind::Date;
        EXPECT_EQ(isDateFormatCode(c.code, &kind), c.isDate);
        if (c.isDate) {
            EXPECT_EQ(kind, c.kind);
        }
    }
}
