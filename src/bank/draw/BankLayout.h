#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Sheet.h"
#include "draw/ColumnRoles.h"
#include "draw/QuestionModel.h"

namespace tesvora::bank {

// How many rows from the top are searched for the heading row when the given one has no answer heading.
inline constexpr int kHeadingSearchRows = 20;

enum class LayoutMode {
    Roles, // each column's role known: the question laid out by roles
    Positions, // column 1 number, 2 label, 3 question, 4..11 options, then the 正确答案 column
};

// What a press of a sheet uses: the heading row and what each column holds.
struct BankLayout {
    int headingRow = 0; // 0 when the sheet has no heading row (roles set by hand)
    bool headingRowFound = false; // found by searching, not the row given
    LayoutMode mode = LayoutMode::Positions;
    std::vector<ColumnRole> roles; // element c - 1 is column c
    QuestionModel model; // from `roles`
    int answerColumn = 0; // the answer column in either mode; 0 when none is known
    std::vector<std::string> headings; // the heading row's texts, element 0 is column 1
    int answerRowElsewhere = 0; // when no answer heading is in the row used: a row that has one, else 0
    // No option column, but the question cells hold the options after the question ("…？A、x；B、y"):
    // model.optionsCell is then the question column, and the question is shown as written.
    bool optionsInQuestion = false;

    // Whether questions can be drawn: by roles with a question and an answer column, or by
    // positions with an answer column.
    bool usable() const { return mode == LayoutMode::Roles ? model.byRoles() : answerColumn > 0; }
};

// What a press says about the layout: the heading row given and whether it may be searched for
// (the heading box left at its start value or empty), and roles set by hand, if any.
struct LayoutChoice {
    int headingRow = 1;
    bool mayFindHeadingRow = true;
    std::optional<std::vector<ColumnRole>> roles;
};

// The layout of `sheet` for `choice`. With roles set by hand they hold as set (mode Roles) and
// `choice.headingRow` (0 for none) is kept. Otherwise the heading row is read: when it names no
// answer and may be searched for, the first of the top kHeadingSearchRows rows that names an answer
// and a question (failing that, only an answer) is used instead; its headings give the roles. With a
// question and an answer column the mode is Roles; without, Positions with the 正确答案 column.
// A column headed as a type whose first question rows mostly do not read as types (a topic headed
// "类型") is taken as the chapter. Without option columns, question cells that mostly hold lettered
// options after the question set optionsInQuestion. Corrupt when a row read turns out damaged.
Expected<BankLayout> recogniseLayout(const Sheet& sheet, const LayoutChoice& choice);

// Whether `row` of `sheet` is a question under `layout`. By roles: its question and answer cells
// are not blank and it does not repeat the heading row's texts there. By positions: a cell of
// columns 2 to the answer column is not empty.
Expected<bool> isQuestionRow(const Sheet& sheet, const BankLayout& layout, int row);

// The rows below the heading row that may hold a question (any content in the columns the layout
// reads), ascending: a quick superset of the question rows.
Expected<std::vector<int>> possibleQuestionRows(const Sheet& sheet, const BankLayout& layout);

// How many rows of `sheet` are questions under `layout` (every possible row checked).
Expected<int> countQuestions(const Sheet& sheet, const BankLayout& layout);

} // namespace tesvora::bank
