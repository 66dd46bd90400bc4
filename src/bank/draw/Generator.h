#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "Sheet.h"
#include "draw/DrawHistory.h"
#include "draw/RandomEngine.h"

namespace tesvora::bank {

// The title of every message a press shows.
inline constexpr std::string_view kMessageTitle = "信息：";
// Shown before anything is appended when more questions are asked for than the sheet has left.
inline constexpr std::string_view kOverRangeWarning = "题目数超范围！";

// What one press asks for.
struct PressSettings {
    std::int32_t sheetNumber = 1; // 1-based, as the user counts tabs
    std::int32_t headingRow = 1;
    std::int32_t count = 0;

    // The settings the three boxes' texts stand for (see boxNumber): an empty sheet or heading
    // box gives 1, an empty count box 0.
    static PressSettings fromBoxes(std::string_view sheetBox, std::string_view headingBox, std::string_view countBox);
};

// What one press adds to the paper.
struct PressResult {
    std::string text; // the questions to append, UTF-8 with CR LF line ends; "" when none were drawn
    std::int32_t counter = 0; // the question counter after the press: one more per question
    std::vector<int> rows; // the sheet rows put on the paper, in paper order
    bool overRange = false; // more were asked for than were left: warn with kOverRangeWarning first
};

enum class PressErrorCode {
    NoBank, // no bank file chosen yet
    Unreadable, // the bank cannot be opened or a sheet is damaged
    NoSuchSheet, // the sheet number names no sheet
    HeadingRowOutside, // the heading row is below 1 or past the last used row
    NoAnswerHeading, // no cell of the heading row holds 正确答案
};

// Why a press stopped; such a press changes neither the paper nor the counter.
struct PressError {
    PressErrorCode code;
    std::string message; // what is wrong and what to do, in Chinese
};

template <typename T> using PressExpected = tl::expected<T, PressError>;

// Draws up to settings.count question rows of `sheet` and formats them: the answer column is found
// in the heading row (every used column searched), the candidates are the rows below it to the
// last used row with content in columns 1 to the answer column, less `alreadyDrawn`; each question
// raises `counter` by one and is numbered with the raised value. A count of 0 or less draws
// nothing. HeadingRowOutside, NoAnswerHeading, or Unreadable (the reader's reason alone) when the
// sheet turns out damaged.
PressExpected<PressResult> drawQuestions(const Sheet& sheet, const PressSettings& settings, std::int32_t counter,
    RandomEngine& engine, const std::set<int>& alreadyDrawn);

// One whole press on the bank at `bankPath` (UTF-8): opens it, selects the sheet and draws as
// drawQuestions does, leaving out and then adding to the rows `history` holds for that file and
// sheet. NoBank for an empty path, Unreadable, NoSuchSheet, or drawQuestions' errors; `history`
// changes only on success.
PressExpected<PressResult> runPress(const std::string& bankPath, const PressSettings& settings, std::int32_t counter,
    RandomEngine& engine, DrawHistory& history);

} // namespace tesvora::bank
