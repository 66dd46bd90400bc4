#include "ExamBlocks.h"

#include "OptionLine.h"
#include "PageLayout.h"
#include "PaperLines.h"
#include "PaperText.h"
#include "XmlText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tesvora::paper {

namespace {

constexpr std::array<std::string_view, 2> kOpenBrackets = { "(", "（" };
constexpr std::array<std::string_view, 2> kCloseBrackets = { ")", "）" };
constexpr std::array<std::string_view, 4> kBracketFillers = { " ", "\u3000", "_", "\t" };
// The room kept between two options of a line: two characters of the body size.
constexpr int kOptionGapTwips = 2 * kBodyHalfPoints * 10;

// One question's lines as they are sorted: its stem, its run of options, and what follows.
struct QuestionLines {
    std::vector<std::string_view> stem;
    std::vector<std::vector<std::string_view>> options; // each option's lines
    std::vector<std::string_view> rest;
    int lastLetter = -1;
    bool hasAnswer = false;
};

template <std::size_t N> std::size_t oneOfAt(std::string_view text, const std::array<std::string_view, N>& words)
{
    for (std::string_view word : words) {
        if (text.starts_with(word))
            return word.size();
    }
    return 0;
}

Block paragraph(std::string_view line, int spaceBefore = 0, bool bold = false)
{
    return { BlockKind::Paragraph, xmlSafeText(line), {}, 1, bold, spaceBefore };
}

// Puts `line` where it belongs in `question`: the next option of the run, more of the stem, or after them.
void sortLine(QuestionLines& question, std::string_view line)
{
    question.hasAnswer = question.hasAnswer || line.find(kAnswerMarker) != std::string_view::npos;
    if (question.rest.empty()) {
        const auto letter = optionLetter(line);
        const bool next = letter && (question.options.empty() ? *letter == 0 : *letter > question.lastLetter);
        if (next) {
            question.options.push_back({ line });
            question.lastLetter = *letter;
            return;
        }
        if (question.options.empty() && !isStructureLine(line)) {
            question.stem.push_back(line);
            return;
        }
        if (!letter && !isStructureLine(line)) {
            // An option cell that held a line break runs on over the next line.
            question.options.back().push_back(line);
            return;
        }
    }
    question.rest.push_back(line);
}

void addQuestion(const QuestionLines& question, int columnWidthTwips, std::vector<Block>& blocks)
{
    const bool bracket = !question.options.empty() && !question.hasAnswer
        && std::none_of(question.stem.begin(), question.stem.end(), hasEmptyBracket);
    for (std::size_t i = 0; i < question.stem.size(); ++i) {
        blocks.push_back(paragraph(question.stem[i], i == 0 ? kQuestionSpaceTwips : 0));
        if (bracket && i + 1 == question.stem.size())
            blocks.back().text += kAnswerBracket;
    }
    std::vector<std::string> options;
    bool severalLines = false;
    for (const std::vector<std::string_view>& option : question.options) {
        options.push_back(xmlSafeText(option.front()));
        severalLines = severalLines || option.size() > 1;
    }
    // An option of several lines keeps its lines together, one option under the other.
    const int columns = severalLines ? 1 : optionColumns(options, columnWidthTwips);
    if (columns > 1) {
        blocks.push_back({ BlockKind::Grid, {}, std::move(options), columns, false, 0 });
    } else {
        for (const std::vector<std::string_view>& option : question.options)
            for (const std::string_view line : option)
                blocks.push_back(paragraph(line));
    }
    for (const std::string_view line : question.rest)
        blocks.push_back(paragraph(line));
}

} // namespace

std::vector<Block> paperBlocks(std::string_view paper, int columnWidthTwips)
{
    const std::vector<std::string_view> lines = splitLines(paper);
    std::vector<Block> blocks;
    std::optional<QuestionLines> question; // the question being read; none outside one
    auto flush = [&] {
        if (question)
            addQuestion(*question, columnWidthTwips, blocks);
        question.reset();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (i == 0) {
            blocks.push_back({ BlockKind::Title, xmlSafeText(line), {}, 1, true, 0 });
        } else if (!questionNumber(line).empty()) {
            flush();
            question = QuestionLines { { line }, {}, {}, -1, line.find(kAnswerMarker) != std::string_view::npos };
        } else if (isSectionHeading(line) || line.starts_with(kPressTotalStart)) {
            flush();
            blocks.push_back(isSectionHeading(line) ? paragraph(line, kHeadingSpaceTwips, true)
                                                    : paragraph(line, kQuestionSpaceTwips));
        } else if (question) {
            sortLine(*question, line);
        } else {
            blocks.push_back(paragraph(line));
        }
    }
    flush();
    return blocks;
}

int optionColumns(const std::vector<std::string>& options, int columnWidthTwips)
{
    if (options.empty())
        return 1;
    double widest = 0;
    for (const std::string& option : options)
        widest = std::max(widest, textWidthEms(option) * kBodyHalfPoints * 10);
    for (const int columns : { 4, 2 }) {
        if (widest + kOptionGapTwips <= double(columnWidthTwips) / columns)
            return columns;
    }
    return 1;
}

bool hasEmptyBracket(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t open = oneOfAt(text.substr(at), kOpenBrackets);
        if (open == 0)
            continue;
        std::size_t inside = at + open;
        while (const std::size_t filler = oneOfAt(text.substr(inside), kBracketFillers))
            inside += filler;
        if (oneOfAt(text.substr(inside), kCloseBrackets) > 0)
            return true;
    }
    return false;
}

} // namespace tesvora::paper
