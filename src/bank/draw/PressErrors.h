#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/Generator.h"

// The errors a press stops with, each with the sentence that tells the user what is wrong and
// what to do. Used by the presses only.
namespace tesvora::bank::press {

// No bank file has been chosen.
tl::unexpected<PressError> noBank();

// The bank at `path` cannot be read; `reason` is the reader's own sentence.
tl::unexpected<PressError> cannotOpen(const std::string& path, const std::string& reason);

// Sheet `number` names none of `sheetNames`.
tl::unexpected<PressError> noSuchSheet(std::int32_t number, const std::vector<std::string>& sheetNames);

// Heading row `row` lies outside rows 1..lastRow of sheet `sheetName` (lastRow 0: an empty sheet).
tl::unexpected<PressError> headingRowOutside(std::int32_t row, const std::string& sheetName, int lastRow);

// No heading of row `row` of sheet `sheetName` names the answer; `elsewhere` is a row that does, or 0.
tl::unexpected<PressError> noAnswerHeading(std::int32_t row, const std::string& sheetName, int elsewhere);

// Row `row` of sheet `sheetName` names the answer in column `answerColumn` but no question column.
tl::unexpected<PressError> noQuestionColumn(std::int32_t row, const std::string& sheetName, int answerColumn);

// The column settings made by hand name no question or no answer column.
tl::unexpected<PressError> noQuestionOrAnswerColumn();

// The questions drawn from sheet `sheetName` of the bank at `path` ("" while not known) hold more
// text than one press may add.
tl::unexpected<PressError> tooMuchText(const std::string& path, const std::string& sheetName);

// A sheet that cannot be read further: the reader's `error` as the press's.
tl::unexpected<PressError> unreadable(const ReadError& error);

// The bank at `path` needs more memory than the system gives.
tl::unexpected<PressError> outOfMemory(const std::string& path);

// Sheet `sheetName` has no question of `type`; `types` lists what it has, "单选题 12 题、…".
tl::unexpected<PressError> noSuchType(const std::string& type, const std::string& sheetName, const std::string& types);

// `asked` questions of `type` are asked for, but only `left` are left (`onPaper` more are on the paper).
tl::unexpected<PressError> tooFewOfType(const std::string& type, int left, int onPaper, int asked);

// `type` is asked for twice in one press.
tl::unexpected<PressError> typeTwice(const std::string& type);

// No score is given for `type`, and its questions carry none in the bank.
tl::unexpected<PressError> noScoreForType(const std::string& type);

// A press by type that asks for no question at all.
tl::unexpected<PressError> nothingAsked();

} // namespace tesvora::bank::press
