/*
 * Maps column roles onto a flat record of 1-based column numbers, one field per question part plus
 * one per option letter, with 0 meaning the sheet has no such column. fromRoles fills it through a
 * single role-to-field lookup so that each role has exactly one place to land. lastColumn and
 * optionColumns then read that record.
 */
#include "draw/QuestionModel.h"

#include <algorithm>

namespace tesvora::bank {

namespace {

// The model's field for `role`; nullptr for Unused and Option, which have no single field.
int* fieldOf(QuestionModel& model, const ColumnRole& role)
{
    switch (role.role) {
    case Role::Number:
        return &model.number;
    case Role::Type:
        return &model.type;
    case Role::Question:
        return &model.question;
    case Role::Answer:
        return &model.answer;
    case Role::Analysis:
        return &model.analysis;
    case Role::Score:
        return &model.score;
    case Role::Difficulty:
        return &model.difficulty;
    case Role::Chapter:
        return &model.chapter;
    case Role::OptionsCell:
        return &model.optionsCell;
    case Role::Option:
        // An option index outside 0..kMaxOptions - 1 gives no field, so such a column is ignored
        // rather than written out of bounds.
        return role.option >= 0 && role.option < kMaxOptions ? &model.options[role.option] : nullptr;
    case Role::Unused:
        break;
    }
    return nullptr;
}

} // namespace

QuestionModel QuestionModel::fromRoles(const std::vector<ColumnRole>& roles)
{
    QuestionModel model;
    for (std::size_t i = 0; i < roles.size(); ++i) {
        int* field = fieldOf(model, roles[i]);
        // Only a field still 0 is set, so the leftmost column claiming a role keeps it. Column
        // numbers are the role's index plus one: roles[2] becomes column 3.
        if (field != nullptr && *field == 0)
            *field = int(i) + 1;
    }
    return model;
}

int QuestionModel::lastColumn() const
{
    const int named = std::max({ number, type, question, answer, analysis, score, difficulty, chapter, optionsCell });
    // Options take part in the maximum too; with every field 0 the result is 0.
    return std::max(named, *std::max_element(options.begin(), options.end()));
}

std::vector<int> QuestionModel::optionColumns() const
{
    std::vector<int> columns;
    std::copy_if(options.begin(), options.end(), std::back_inserter(columns), [](int column) { return column > 0; });
    return columns;
}

} // namespace tesvora::bank
