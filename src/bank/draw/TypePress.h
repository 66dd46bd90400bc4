#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "draw/Generator.h"
#include "draw/TypeCensus.h"

// A press by question type: sections with their headings, counts and scores, and the total.
namespace tesvora::bank {

// One section asked for: how many questions of a type, each worth what.
struct SectionRequest {
    std::string type; // merged as mergedTypeName does ("单选" asks for 单选题)
    int count = 0; // 0 leaves the type out
    std::optional<int> score; // each question's score in tenths; nothing: each its score in the bank
    bool operator==(const SectionRequest&) const = default;
};

// One section put on the paper: its heading, the layout its questions were drawn by and the
// questions in paper order, enough to lay it out again.
struct PaperSection {
    std::string heading; // "一、单选题（共10题，每题2分，共20分）", without its line end
    std::string type;
    BankLayout layout;
    std::vector<DrawnQuestion> questions;
    std::int64_t scoreTenths = 0; // the section's total
};

// What a press by type adds to the paper.
struct TypePressResult {
    std::string text; // the sections and the total line, UTF-8 with CR LF line ends
    std::int32_t counter = 0; // the question counter after the press
    int lastOrdinal = 0; // the ordinal of the last section on the paper after the press
    std::vector<PaperSection> sections;
    std::vector<int> rows; // the sheet rows put on the paper, in paper order
    int questionCount = 0;
    std::int64_t scoreTenths = 0; // the press's full score
};

// What the per-type dialog lists for a sheet.
struct TypeReport {
    std::string sheetName;
    BankLayout layout;
    TypeCensus census;
};

// Draws the sections `requests` ask for from `sheet`, in their order, leaving out requests with a
// count of 0: each a fair draw without repeats among the question rows of its type less
// `alreadyDrawn`, headed by the ordinal after `ordinalBefore`, its questions numbered on from
// `counter`; then the total line. BadSectionRequest, and nothing drawn, when a type is not in the
// sheet or asked for twice, more are asked for than it has left, or no score is given for a type
// whose questions carry none, or nothing at all is asked for; pressLayout's errors; TooMuchText;
// Unreadable when the sheet turns out damaged.
PressExpected<TypePressResult> drawByType(const Sheet& sheet, const PressSettings& settings,
    const std::vector<SectionRequest>& requests, std::int32_t counter, int ordinalBefore, RandomEngine& engine,
    const std::set<int>& alreadyDrawn);

// drawByType on sheet settings.sheetNumber of the bank at `bankPath`, leaving out and then adding to
// the rows `history` holds for it; the errors of runPress and drawByType, `history` changed only on
// success.
PressExpected<TypePressResult> runTypePress(const std::string& bankPath, const PressSettings& settings,
    const std::vector<SectionRequest>& requests, std::int32_t counter, int ordinalBefore, RandomEngine& engine,
    DrawHistory& history);

// The types of the sheet a press with `settings` would draw from, the rows `history` holds for it
// counted apart. The errors of openBankSheet and pressLayout, or OutOfMemory.
PressExpected<TypeReport> inspectTypes(
    const std::string& bankPath, const PressSettings& settings, const DrawHistory& history);

} // namespace tesvora::bank
