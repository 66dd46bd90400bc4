#pragma once

#include "ExamBlocks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesvora::paper {

// What the key's title ends with; the whole title when the paper has none.
extern const std::string_view kAnswerKeyTitle;

// What the key shows for a question that has no answer on the paper.
extern const std::string_view kMissingAnswer;

// What the grid shows for an answer too long for it, which is written out below the grid.
extern const std::string_view kAnswerBelow;

// The widest answer the grid holds, in characters of which a Chinese one counts two.
inline constexpr int kLongAnswerColumns = 12;

// One question of the key: its number as the paper writes it, its answer, its analysis.
struct KeyEntry {
    std::string number;
    std::string answer; // "" when the question has none on the paper
    std::string analysis; // "" when it has none

    bool operator==(const KeyEntry&) const = default;
};

// The answers of a paper, question by question, under the paper's title.
struct AnswerKey {
    std::string title; // "<paper title> 参考答案"
    std::vector<KeyEntry> entries;

    bool operator==(const AnswerKey&) const = default;
};

// The answer key of `paper` (UTF-8, any line ends). The title is the paper's first line, trimmed,
// then a space and kAnswerKeyTitle (just kAnswerKeyTitle when that line is blank, a question, an
// answer or another line of the paper's structure, see isStructureLine).
// A question is a line that starts with its number and "："; its answer is the text after each
// kAnswerMarker below it, up to the line end or the next marker, trimmed (two answers join with
// "；"); its analysis the first analysis line under it. An answer above the first question
// belongs to none and is left out. Nothing when no question has an answer, the empty paper included.
std::optional<AnswerKey> answerKey(std::string_view paper);

// How many entries share a row of the key's grid: 10 when every "N.answer" is at most six
// characters wide (a Chinese character counting two), 5 otherwise.
int keyColumns(const AnswerKey& key);

// One entry of the grid: "12.BD", "12.（无）" for a question without an answer, "12.（见下）" for
// an answer wider than kLongAnswerColumns.
std::string keyEntryText(const KeyEntry& entry);

// The key as text, every line ended by CR LF: the title; the grid of keyEntryText, keyColumns to a
// row, each entry but a row's last padded with spaces so that the columns line up where a Chinese
// character is two Latin ones wide (as in the Song face); then, after a blank line, one line
// "N. answer" for each answer too long for the grid and one line "N. 解析：…" for each analysis.
std::string answerKeyText(const AnswerKey& key);

// The key for the Word and PDF writers: the title, the grid of keyEntryText in keyColumns columns,
// then one paragraph for each long answer and each analysis as in answerKeyText, the first with
// space above.
std::vector<Block> answerKeyBlocks(const AnswerKey& key);

} // namespace tesvora::paper
