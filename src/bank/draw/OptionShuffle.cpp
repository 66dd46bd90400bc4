#include "draw/OptionShuffle.h"

#include "draw/AnswerLetters.h"
#include "draw/OptionText.h"
#include "draw/QuestionTypes.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace tesvora::bank {

namespace {

constexpr std::array<std::string_view, 24> kPinnedTexts = { "以上都是", "以上都对", "以上都不是", "以上都不对",
    "以上均是", "以上均对", "以上均不是", "以上均不对", "以上全是", "以上全对", "以上全不是", "以上全不对", "以上皆是",
    "以上皆非", "以上都正确", "以上都不正确", "以上说法都对", "以上说法都不对", "其余选项皆对", "都对", "都不对",
    "都不是", "all of the above", "none of the above" };
constexpr std::array<std::string_view, 4> kFullStops = { "。", ".", "．", "!" };
constexpr int kFirstOptionColumn = 4;
constexpr int kLastOptionColumn = 11;

// The options of one question: the letter each stands under (0 = A) and its text.
struct Slots {
    std::vector<int> letters;
    std::vector<std::string> texts;
};

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    return lower;
}

// The new place of every option (element i: which old option goes to place i), pinned ones kept.
std::vector<std::size_t> shuffledPlaces(const Slots& slots, RandomEngine& engine)
{
    std::vector<std::size_t> movable;
    for (std::size_t i = 0; i < slots.texts.size(); ++i) {
        if (!isPinnedOption(withoutOwnLetter(slots.texts[i], optionLetter(slots.letters[i]))))
            movable.push_back(i);
    }
    std::vector<std::size_t> from(slots.texts.size());
    std::iota(from.begin(), from.end(), 0);
    for (std::size_t i = movable.size(); i > 1; --i)
        std::swap(from[movable[i - 1]], from[movable[engine.below(i)]]);
    return from;
}

// Whether the options read 正确/错误 (对/错, 是/否…): a true-or-false question printed as a choice,
// whose two options a teacher expects in their usual order.
bool trueFalsePair(const Slots& slots)
{
    std::vector<std::string> byLetter;
    for (std::size_t i = 0; i < slots.texts.size(); ++i) {
        const auto letter = std::size_t(slots.letters[i]);
        if (letter >= byLetter.size())
            byLetter.resize(letter + 1);
        byLetter[letter] = slots.texts[i];
    }
    return onlyTrueFalseOptions(byLetter);
}

// `slots` shuffled and `answer` rewritten to match; nothing when the answer is not letters of them
// or the options are a true-or-false pair.
std::optional<std::pair<Slots, std::string>> shuffleSlots(
    const Slots& slots, std::string_view answer, RandomEngine& engine)
{
    if (trueFalsePair(slots))
        return std::nullopt;
    auto letters = readAnswerLetters(answer);
    const auto slotOf = [&](int letter) { return std::find(slots.letters.begin(), slots.letters.end(), letter); };
    if (!letters || slots.texts.size() < 2 || std::any_of(letters->options.begin(), letters->options.end(), [&](int l) {
            return slotOf(l) == slots.letters.end();
        }))
        return std::nullopt;
    const std::vector<std::size_t> from = shuffledPlaces(slots, engine);
    Slots shuffled = slots;
    for (std::size_t place = 0; place < from.size(); ++place) {
        const char oldLetter = optionLetter(slots.letters[from[place]]);
        shuffled.texts[place]
            = reletteredOption(slots.texts[from[place]], oldLetter, optionLetter(slots.letters[place]));
    }
    for (int& option : letters->options) {
        const std::size_t oldPlace = std::size_t(slotOf(option) - slots.letters.begin());
        option = slots.letters[std::size_t(std::find(from.begin(), from.end(), oldPlace) - from.begin())];
    }
    return std::pair { std::move(shuffled), writeAnswerLetters(*letters) };
}

// The text of 1-based `column` of `cells`; "" for column 0 and past the end.
std::string_view cellOf(const std::vector<std::string>& cells, int column)
{
    return column >= 1 && std::size_t(column) <= cells.size() ? std::string_view(cells[column - 1])
                                                              : std::string_view {};
}

// Shuffles the options standing in the cells of `columns`, lettered by `letters`, against `answerColumn`.
DrawnQuestion shuffledColumns(const DrawnQuestion& question, const std::vector<std::pair<int, int>>& columns,
    int answerColumn, RandomEngine& engine)
{
    Slots slots;
    for (const auto& [column, letter] : columns) {
        slots.letters.push_back(letter);
        slots.texts.emplace_back(trimmedCell(cellOf(question.cells, column)));
    }
    auto shuffled = shuffleSlots(slots, cellOf(question.cells, answerColumn), engine);
    if (!shuffled)
        return question;
    DrawnQuestion result = question;
    for (std::size_t i = 0; i < columns.size(); ++i)
        result.cells[columns[i].first - 1] = shuffled->first.texts[i];
    result.cells[answerColumn - 1] = shuffled->second;
    return result;
}

// The options cell of `model` split, shuffled and joined a line each.
DrawnQuestion shuffledOptionsCell(const DrawnQuestion& question, const QuestionModel& model, RandomEngine& engine)
{
    Slots slots;
    slots.texts = splitOptionsCell(cellOf(question.cells, model.optionsCell));
    for (std::size_t i = 0; i < slots.texts.size(); ++i) {
        slots.letters.push_back(int(i));
        // Text before marker A would travel with option A: such a cell is left as it is.
        if (!hasOwnLetter(slots.texts[i], optionLetter(int(i))))
            return question;
    }
    auto shuffled = shuffleSlots(slots, cellOf(question.cells, model.answer), engine);
    if (!shuffled)
        return question;
    std::string joined;
    for (const std::string& text : shuffled->first.texts)
        joined += (joined.empty() ? "" : "\n") + text;
    // An option whose text holds a later letter's marker would split elsewhere: better unshuffled.
    if (splitOptionsCell(joined) != shuffled->first.texts)
        return question;
    DrawnQuestion result = question;
    result.cells[model.optionsCell - 1] = joined;
    result.cells[model.answer - 1] = shuffled->second;
    return result;
}

DrawnQuestion shuffledByRoles(const DrawnQuestion& question, const QuestionModel& model, RandomEngine& engine)
{
    std::vector<std::pair<int, int>> columns;
    for (int option = 0; option < kMaxOptions; ++option) {
        if (!trimmedCell(cellOf(question.cells, model.options[option])).empty())
            columns.emplace_back(model.options[option], option);
    }
    if (!columns.empty())
        return shuffledColumns(question, columns, model.answer, engine);
    const bool ownCell = model.optionsCell > 0 && model.optionsCell != model.question;
    return ownCell ? shuffledOptionsCell(question, model, engine) : question;
}

DrawnQuestion shuffledByPositions(const DrawnQuestion& question, int answerColumn, RandomEngine& engine)
{
    // The paper closes up empty option cells, so the options are lettered in the order they show.
    std::vector<std::pair<int, int>> columns;
    for (int column = kFirstOptionColumn; column <= kLastOptionColumn && column < answerColumn; ++column) {
        if (!trimmedCell(cellOf(question.cells, column)).empty())
            columns.emplace_back(column, int(columns.size()));
    }
    return shuffledColumns(question, columns, answerColumn, engine);
}

} // namespace

bool isPinnedOption(std::string_view text)
{
    text = trimmedCell(text);
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::string_view stop : kFullStops) {
            if (text.ends_with(stop)) {
                text = trimmedCell(text.substr(0, text.size() - stop.size()));
                stripped = true;
            }
        }
    }
    const std::string lower = lowerAscii(text);
    return std::find(kPinnedTexts.begin(), kPinnedTexts.end(), lower) != kPinnedTexts.end();
}

DrawnQuestion shuffledOptions(const DrawnQuestion& question, const BankLayout& layout, RandomEngine& engine)
{
    if (layout.mode == LayoutMode::Roles) {
        if (layout.model.answer < 1 || std::size_t(layout.model.answer) > question.cells.size())
            return question;
        return shuffledByRoles(question, layout.model, engine);
    }
    if (layout.answerColumn < 1 || std::size_t(layout.answerColumn) > question.cells.size())
        return question;
    return shuffledByPositions(question, layout.answerColumn, engine);
}

} // namespace tesvora::bank
