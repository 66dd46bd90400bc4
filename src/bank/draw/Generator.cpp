#include "draw/Generator.h"

#include "OpenBank.h"
#include "draw/BoxNumber.h"
#include "draw/PressErrors.h"
#include "draw/QuestionText.h"
#include "draw/RowDraw.h"

#include <filesystem>
#include <system_error>

namespace tesvora::bank {

namespace {

std::int32_t raised(std::int32_t counter)
{
    // The counter wraps like the 32-bit integer it is, instead of overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}

tl::unexpected<PressError> damaged(const ReadError& error)
{
    return tl::unexpected<PressError>(PressError { PressErrorCode::Unreadable, error.message() });
}

// The candidates of a press: rows below the heading with content in columns 1..answerColumn, less those drawn.
Expected<std::vector<int>> rowsLeft(
    const Sheet& sheet, int headingRow, int answerColumn, const std::set<int>& alreadyDrawn)
{
    auto rows = sheet.rowsWithContent(headingRow + 1, sheet.usedRange().lastRow, answerColumn);
    if (rows)
        std::erase_if(*rows, [&](int row) { return alreadyDrawn.contains(row); });
    return rows;
}

std::filesystem::path pathFromUtf8(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// One name per file, so "./bank.xlsx" and "bank.xlsx" share their drawn rows.
std::string historyKey(const std::string& bankPath)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(pathFromUtf8(bankPath), error);
    return error ? bankPath : std::string(reinterpret_cast<const char*>(canonical.u8string().c_str()));
}

} // namespace

PressSettings PressSettings::fromBoxes(
    std::string_view sheetBox, std::string_view headingBox, std::string_view countBox)
{
    return { boxNumber(sheetBox, 1), boxNumber(headingBox, 1), boxNumber(countBox, 0) };
}

PressExpected<PressResult> drawQuestions(const Sheet& sheet, const PressSettings& settings, std::int32_t counter,
    RandomEngine& engine, const std::set<int>& alreadyDrawn)
{
    const UsedRange range = sheet.usedRange();
    const std::int32_t headingRow = settings.headingRow;
    if (headingRow < 1 || headingRow > range.lastRow)
        return press::headingRowOutside(headingRow, sheet.name(), range.lastRow);
    const auto headings = sheet.readRow(headingRow, range.lastCol);
    if (!headings)
        return damaged(headings.error());
    const int answerColumn = findAnswerColumn(*headings);
    if (answerColumn == 0)
        return press::noAnswerHeading(headingRow, sheet.name());
    PressResult result { {}, counter, {}, false };
    if (settings.count <= 0)
        return result;
    const auto candidates = rowsLeft(sheet, headingRow, answerColumn, alreadyDrawn);
    if (!candidates)
        return damaged(candidates.error());
    result.overRange = size_t(settings.count) > candidates->size();
    result.rows = drawRows(*candidates, settings.count, engine);
    for (const int row : result.rows) {
        const auto cells = sheet.readRow(row, answerColumn);
        if (!cells)
            return damaged(cells.error());
        result.counter = raised(result.counter);
        result.text += formatQuestion(*cells, answerColumn, result.counter);
    }
    return result;
}

PressExpected<PressResult> runPress(const std::string& bankPath, const PressSettings& settings, std::int32_t counter,
    RandomEngine& engine, DrawHistory& history)
{
    if (bankPath.empty())
        return press::noBank();
    auto workbook = OpenBank(pathFromUtf8(bankPath));
    if (!workbook)
        return press::cannotOpen(bankPath, workbook.error().message());
    auto sheet = SelectSheet(**workbook, settings.sheetNumber);
    if (!sheet && sheet.error().code == ReadErrorCode::NoSuchSheet)
        return press::noSuchSheet(settings.sheetNumber, (*workbook)->sheetNames());
    if (!sheet)
        return press::cannotOpen(bankPath, sheet.error().message());
    const std::string key = historyKey(bankPath);
    auto result = drawQuestions(**sheet, settings, counter, engine, history.drawnRows(key, settings.sheetNumber));
    if (!result && result.error().code == PressErrorCode::Unreadable)
        return press::cannotOpen(bankPath, result.error().message);
    if (result)
        history.remember(key, settings.sheetNumber, result->rows);
    return result;
}

} // namespace tesvora::bank
