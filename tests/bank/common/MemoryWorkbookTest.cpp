// The one workbook class for readers that make every sheet when the file is opened.
#include <gtest/gtest.h>

#include "common/GridSheet.h"
#include "common/MemoryWorkbook.h"

namespace tesvora::bank {
namespace {

MemoryWorkbook twoSheets()
{
    std::vector<std::unique_ptr<Sheet>> sheets;
    for (const char* name : { "题库", "Sheet2" }) {
        auto sheet = std::make_unique<GridSheet>(name);
        sheet->set(2, 3, std::string(name) + " C2");
        sheets.push_back(std::move(sheet));
    }
    return MemoryWorkbook(std::move(sheets));
}

TEST(MemoryWorkbook, SheetsKeepTheirOrderAndOutliveTheWorkbook)
{
    std::unique_ptr<Sheet> second, again;
    {
        MemoryWorkbook workbook = twoSheets();
        EXPECT_EQ(workbook.sheetNames(), (std::vector<std::string> { "题库", "Sheet2" }));
        second = std::move(*workbook.loadSheet(1));
        again = std::move(*workbook.loadSheet(1));
    }
    for (const Sheet* sheet : { second.get(), again.get() }) {
        EXPECT_EQ(sheet->name(), "Sheet2");
        EXPECT_EQ(*sheet->cell(2, 3), "Sheet2 C2");
        EXPECT_EQ(sheet->usedRange(), (UsedRange { 2, 2, 3, 3 }));
        EXPECT_EQ(*sheet->rowsWithContent(1, 5, 3), std::vector<int> { 2 });
    }
}

// A sheet whose row 2 turns out damaged when it is read, as a lazily parsed row can.
class DamagedRowSheet final : public Sheet {
public:
    const std::string& name() const override { return m_name; }
    UsedRange usedRange() const override { return { 1, 2, 1, 1 }; }

protected:
    std::string cellText(int row, int) const override
    {
        if (row == 2)
            m_damaged = true;
        return row == 1 ? "A1" : "";
    }
    std::optional<ReadError> damage() const override
    {
        return m_damaged ? std::optional(ReadError { ReadErrorCode::Corrupt, "row 2" }) : std::nullopt;
    }

private:
    std::string m_name = "Sheet1";
    mutable bool m_damaged = false;
};

TEST(MemoryWorkbook, DamageFoundInTheHeldSheetReachesTheLoadedOne)
{
    std::vector<std::unique_ptr<Sheet>> sheets;
    sheets.push_back(std::make_unique<DamagedRowSheet>());
    MemoryWorkbook workbook(std::move(sheets));
    auto sheet = std::move(*workbook.loadSheet(0));
    EXPECT_EQ(*sheet->cell(1, 1), "A1");
    auto row = sheet->readRow(2, 1);
    ASSERT_FALSE(row);
    EXPECT_EQ(row.error().detail, "row 2");
    EXPECT_FALSE(sheet->forEachCell([](int, int, const std::string&) {}));
}

TEST(MemoryWorkbook, IndexNamingNoSheetIsNoSuchSheet)
{
    MemoryWorkbook workbook = twoSheets();
    for (int index : { -1, 2 }) {
        SCOPED_TRACE(index);
        auto sheet = workbook.loadSheet(index);
        ASSERT_FALSE(sheet);
        EXPECT_EQ(int(sheet.error().code), int(ReadErrorCode::NoSuchSheet));
    }
    EXPECT_TRUE(MemoryWorkbook({}).sheetNames().empty());
}

} // namespace
} // namespace tesvora::bank
