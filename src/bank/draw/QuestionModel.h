#pragma once

#include <array>
#include <vector>

#include "draw/ColumnRoles.h"

namespace tesvora::bank {

// Which column of a bank sheet holds each part of a question; 1-based columns, 0 where the sheet
// has no such column.
struct QuestionModel {
    int number = 0;
    int type = 0;
    int question = 0;
    int answer = 0;
    int analysis = 0;
    int score = 0;
    int difficulty = 0;
    int chapter = 0;
    int optionsCell = 0;
    std::array<int, kMaxOptions> options {}; // element 0 is option A

    // The model the column roles give (element c - 1 is column c); where two columns claim one
    // role, the first (leftmost) has it.
    static QuestionModel fromRoles(const std::vector<ColumnRole>& roles);

    // Whether questions can be laid out by roles: a question and an answer column are known.
    bool byRoles() const { return question > 0 && answer > 0; }

    // The rightmost column the model names; 0 for none.
    int lastColumn() const;

    // The option columns in letter order, leaving out letters without one.
    std::vector<int> optionColumns() const;
};

} // namespace tesvora::bank
