/*
 * Each test opens an archive from bytes in memory and then reads one named entry under a byte cap,
 * getting either the inflated bytes or a ReadError with a code and a detail. The cases cover how
 * exact the cap is, part names matched regardless of case, fixtures whose entries lie about their
 * sizes or checksums, a missing entry, and data that is not a zip at all. Opening and reading are
 * checked apart: a bad entry must still let the archive open.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "../Fixtures.h"
#include "Limits.h"
#include "common/ZipArchive.h"

using namespace tesvora::bank;

namespace {

// The worksheet part every test reads; each bad fixture is expected to hold its fault in this
// entry.
const char* const kSheet = "xl/worksheets/sheet1.xml";

TEST(ZipArchive, EntryIsReadUpToItsCapAndRefusedOnePast)
{
    auto zip = ZipArchive::open(Bytes(fixture("sample.xlsx")));
    ASSERT_TRUE(zip) << zip.error().detail;
    // The first read, under the general cap, learns the entry's real size, so the next reads can
    // sit exactly at it and one byte under it.
    auto whole = zip->read(kSheet, kMaxInflatedBytes);
    ASSERT_TRUE(whole) << whole.error().detail;
    EXPECT_TRUE(whole->view().starts_with("<?xml"));
    EXPECT_EQ(whole->view(), zip->read(kSheet, whole->size()).value().view());
    // The cap is inclusive: a cap of the whole size reads, and a cap one byte smaller is refused
    // as TooLarge rather than cut short.
    auto over = zip->read(kSheet, whole->size() - 1);
    ASSERT_FALSE(over);
    EXPECT_EQ(ReadErrorCode::TooLarge, over.error().code);
}

TEST(ZipArchive, PartNamesMatchIgnoringCase)
{
    auto zip = ZipArchive::open(Bytes(fixture("sample.xlsx")));
    ASSERT_TRUE(zip);
    EXPECT_TRUE(zip->has("XL/Worksheets/Sheet1.xml"));
    // Both spellings must yield the same bytes, not just be reported present by has().
    EXPECT_EQ(zip->read(kSheet, 1 << 20).value().view(), zip->read("XL/WORKSHEETS/SHEET1.XML", 1 << 20).value().view());
}

struct BadEntry {
    const char* name;
    const char* file;
    ReadErrorCode code;
    const char* detail; // part of the detail that says why
};

// Names each instantiation by its fixture file in test listings.
void PrintTo(const BadEntry& entry, std::ostream* out)
{
    *out << entry.file;
}

class ZipArchiveBadEntry : public testing::TestWithParam<BadEntry> { };

// Each is refused by what the central directory declares, before or while inflating, never past it.
TEST_P(ZipArchiveBadEntry, IsRefusedWithItsReason)
{
    auto zip = ZipArchive::open(Bytes(fixture(GetParam().file)));
    // The archive itself must open; only reading the entry may fail.
    ASSERT_TRUE(zip) << zip.error().detail;
    auto entry = zip->read(kSheet, kMaxInflatedBytes);
    ASSERT_FALSE(entry);
    EXPECT_EQ(GetParam().code, entry.error().code);
    EXPECT_NE(entry.error().detail.find(GetParam().detail), std::string::npos) << entry.error().detail;
}

INSTANTIATE_TEST_SUITE_P(Regressions, ZipArchiveBadEntry,
    testing::Values(BadEntry { "bomb", "xlsx/zip-bomb.xlsx", ReadErrorCode::TooLarge, "zip bomb" },
        BadEntry { "declaredPastTheCap", "xlsx/zip-declares-past-the-cap.xlsx", ReadErrorCode::TooLarge, "declares" },
        BadEntry { "inflatesPastItsSize", "xlsx/zip-inflates-past-its-size.xlsx", ReadErrorCode::Corrupt, "more" },
        BadEntry {
            "inflatesShortOfItsSize", "xlsx/zip-inflates-short-of-its-size.xlsx", ReadErrorCode::Corrupt, "fewer" },
        BadEntry { "badCrc", "xlsx/zip-bad-crc.xlsx", ReadErrorCode::Corrupt, "CRC" }),
    [](const testing::TestParamInfo<BadEntry>& info) { return std::string(info.param.name); });

TEST(ZipArchive, MissingEntryAndNonZipAreCorrupt)
{
    auto zip = ZipArchive::open(Bytes(fixture("xlsx/not-a-workbook.zip")));
    ASSERT_TRUE(zip);
    EXPECT_FALSE(zip->has("xl/workbook.xml"));
    // A part that is absent is reported as Corrupt, not as a separate missing-part code.
    EXPECT_EQ(ReadErrorCode::Corrupt, zip->read("xl/workbook.xml", 100).error().code);
    EXPECT_EQ(ReadErrorCode::Corrupt, ZipArchive::open(Bytes("PK\x03\x04 not really")).error().code);
}

} // namespace
