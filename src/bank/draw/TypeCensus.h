#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Sheet.h"
#include "draw/BankLayout.h"

namespace tesvora::bank {

// The question rows of one type in a sheet.
struct TypeRows {
    std::string type; // merged (see questionType)
    std::vector<int> rows; // the rows not yet on the paper, ascending
    int onPaper = 0; // the rows of this type already on the paper
    std::set<int> scoresSeen; // the scores of its rows that have one, in tenths

    // The score every question of the type carries that has one; nothing when none or several.
    std::optional<int> commonScore() const
    {
        return scoresSeen.size() == 1 ? std::optional<int>(*scoresSeen.begin()) : std::nullopt;
    }
    // Whether its questions carry different scores.
    bool mixedScores() const { return scoresSeen.size() > 1; }
};

// The question types of a sheet: each with its rows, and the score of every row that has one.
struct TypeCensus {
    // Known types first in the order 单选题, 多选题, 判断题, 填空题, 简答题, then the others in the
    // order they first appear, 其他 last.
    std::vector<TypeRows> types;
    std::map<int, int> scores; // row → score in tenths, for rows whose score cell holds a number

    // The entry of `type`; nullptr when the sheet has none.
    const TypeRows* find(const std::string& type) const;
};

// Every question row of `sheet` under `layout` (see isQuestionRow) counted by its type, those in
// `onPaper` counted apart; the scores from the layout's score column, if any. The reader's error when
// the sheet turns out damaged.
Expected<TypeCensus> countTypes(const Sheet& sheet, const BankLayout& layout, const std::set<int>& onPaper);

} // namespace tesvora::bank
