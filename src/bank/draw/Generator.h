#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

#include "Sheet.h"
#include "Workbook.h"
#include "draw/BankLayout.h"
#include "draw/DrawHistory.h"
#include "draw/RandomEngine.h"

namespace tesvora::bank {

// Shown before anything is appended when more questions are asked for than the sheet has left.
inline constexpr std::string_view kOverRangeWarning = "题目数超范围！";

// The most text one press may add to the paper: far beyond any real paper, and short of what
// would make the paper box and every save of it slow.
inline constexpr std::size_t kMaxPressTextBytes = 16u << 20;

// What one press asks for.
struct PressSettings {
    // A press of sheet `sheet` with its heading in row `heading` drawing `count`; the heading row
    // may be searched for when it is 1, the start value of its box.
    PressSettings(std::int32_t sheet = 1, std::int32_t heading = 1, std::int32_t questions = 0)
        : sheetNumber(sheet)
        , headingRow(heading)
        , count(questions)
        , mayFindHeadingRow(heading == 1)
    {
    }

    std::int32_t sheetNumber = 1; // 1-based, as the user counts tabs
    std::int32_t headingRow = 1;
    std::int32_t count = 0;
    // The heading box holds its start value or nothing: a better heading row may be searched for.
    bool mayFindHeadingRow = true;
    // The roles of the columns as the user set them; the heading row's words decide without.
    std::optional<std::vector<ColumnRole>> columns;

    // The settings the three boxes' texts stand for (see boxNumber): an empty sheet or heading
    // box gives 1, an empty count box 0.
    static PressSettings fromBoxes(std::string_view sheetBox, std::string_view headingBox, std::string_view countBox);

    // What the press tells the layout recognition.
    LayoutChoice layoutChoice() const { return { headingRow, mayFindHeadingRow, columns }; }
};

// One question put on the paper: its sheet row and the texts of the columns its layout reads.
struct DrawnQuestion {
    int row = 0;
    std::vector<std::string> cells; // element 0 is column 1
};

// The text of `question` numbered `number`, laid out by roles or by positions as `layout` says.
std::string formatDrawnQuestion(const DrawnQuestion& question, const BankLayout& layout, std::int32_t number);

// What one press adds to the paper.
struct PressResult {
    std::string text; // the questions to append, UTF-8 with CR LF line ends; "" when none were drawn
    std::int32_t counter = 0; // the question counter after the press: one more per question
    std::vector<int> rows; // the sheet rows put on the paper, in paper order
    bool overRange = false; // more were asked for than were left: warn with kOverRangeWarning first
    BankLayout layout; // the heading row and column roles the press used
    std::vector<DrawnQuestion> questions; // what was drawn, in paper order, to lay out again (versions)
};

enum class PressErrorCode {
    NoBank, // no bank file chosen yet
    Unreadable, // the bank cannot be opened or a sheet is damaged
    NoSuchSheet, // the sheet number names no sheet
    HeadingRowOutside, // the heading row is below 1 or past the last used row
    NoAnswerHeading, // the heading row names no answer column (or, by roles set by hand, no question)
    TooMuchText, // the questions drawn would add more than kMaxPressTextBytes
    OutOfMemory, // the bank needs more memory than the system gives
    BadSectionRequest, // a press by type asks for a type the sheet lacks, too many, or no score
};

// The question number after `counter`: it wraps like the 32-bit integer it is, instead of overflowing.
std::int32_t nextQuestionNumber(std::int32_t counter);

// Why a press stopped; such a press changes neither the paper nor the counter.
struct PressError {
    PressErrorCode code;
    std::string message; // what is wrong and what to do, in Chinese
};

template <typename T> using PressExpected = tl::expected<T, PressError>;

// The layout a press with `settings` draws by (see recogniseLayout): HeadingRowOutside when the
// heading row lies outside the sheet, NoAnswerHeading when the layout is not usable, Unreadable (the
// reader's reason alone) when the sheet turns out damaged.
PressExpected<BankLayout> pressLayout(const Sheet& sheet, const PressSettings& settings);

// The cells of `row` that `layout` reads, as a question to put on the paper. The reader's error when
// the row is damaged.
Expected<DrawnQuestion> readDrawnQuestion(const Sheet& sheet, const BankLayout& layout, int row);

// Draws up to settings.count question rows of `sheet` and formats them: the layout is recognised
// (see recogniseLayout), the candidates are the question rows below the heading row (see
// isQuestionRow), less `alreadyDrawn`; each question raises `counter` by one and is numbered with
// the raised value, laid out by roles or by positions as the layout says. A count of 0 or less
// draws nothing. HeadingRowOutside, NoAnswerHeading, TooMuchText, or Unreadable (the reader's
// reason alone) when the sheet turns out damaged.
PressExpected<PressResult> drawQuestions(const Sheet& sheet, const PressSettings& settings, std::int32_t counter,
    RandomEngine& engine, const std::set<int>& alreadyDrawn);

// One whole press on the bank at `bankPath` (UTF-8): opens it, selects the sheet and draws as
// drawQuestions does, leaving out and then adding to the rows `history` holds for that file and
// sheet. NoBank for an empty path, Unreadable, NoSuchSheet, OutOfMemory, or drawQuestions' errors;
// `history` changes only on success.
PressExpected<PressResult> runPress(const std::string& bankPath, const PressSettings& settings, std::int32_t counter,
    RandomEngine& engine, DrawHistory& history);

// A bank file opened with one of its sheets selected; the sheet lives as long as its workbook.
struct OpenedSheet {
    std::unique_ptr<Workbook> workbook;
    std::unique_ptr<Sheet> sheet;
};

// Sheet `sheetNumber` (1-based) of the bank at `bankPath` (UTF-8); NoBank for an empty path,
// Unreadable, or NoSuchSheet naming the sheets there are.
PressExpected<OpenedSheet> openBankSheet(const std::string& bankPath, std::int32_t sheetNumber);

// The name a DrawHistory keeps the rows of the bank at `bankPath` under: one for every spelling of
// the file's path; the path as given when it cannot be resolved.
std::string historyKey(const std::string& bankPath);

// `error` of a press on sheet `sheetName` of the bank at `bankPath`, naming the bank where it is a
// damaged sheet or too much text; any other error as it is.
PressError namedWithBank(const PressError& error, const std::string& bankPath, const std::string& sheetName);

// Runs `draw(sheet, rowsAlreadyDrawn)` on sheet `sheetNumber` of the bank at `bankPath` as every
// press does: the bank's errors name it, and the rows drawn join `history`.
template <typename Draw>
auto drawOnBank(const std::string& bankPath, std::int32_t sheetNumber, DrawHistory& history, Draw draw)
    -> decltype(draw(std::declval<const Sheet&>(), std::declval<const std::set<int>&>()))
{
    auto opened = openBankSheet(bankPath, sheetNumber);
    if (!opened)
        return tl::unexpected(opened.error());
    const std::string key = historyKey(bankPath);
    auto result = draw(*opened->sheet, history.drawnRows(key, sheetNumber));
    if (!result)
        return tl::unexpected(namedWithBank(result.error(), bankPath, opened->sheet->name()));
    history.remember(key, sheetNumber, result->rows);
    return result;
}

// What a press of a sheet would use, found without drawing.
struct LayoutReport {
    std::string sheetName;
    BankLayout layout;
    int questions = 0; // the question rows the layout finds (see countQuestions); 0 when it is not usable
};

// The layout a press with `settings` would use on the bank at `bankPath` and how many questions it
// finds; an unusable layout is reported as it is, not refused. NoBank, Unreadable, NoSuchSheet,
// HeadingRowOutside or OutOfMemory.
PressExpected<LayoutReport> inspectLayout(const std::string& bankPath, const PressSettings& settings);

} // namespace tesvora::bank
