#include "AnswerKey.h"

#include "OptionLine.h"
#include "PageLayout.h"
#include "PaperLines.h"
#include "PaperText.h"
#include "XmlText.h"

#include <algorithm>

namespace tesvora::paper {

const std::string_view kAnswerKeyTitle = "参考答案";
const std::string_view kMissingAnswer = "（无）";
const std::string_view kAnswerBelow = "（见下）";
// Before the second and later lines of an answer written below the grid: two ideographic spaces.
const std::string_view kContinuationIndent = "\u3000\u3000";

namespace {

constexpr std::string_view kIdeographicSpace = "\u3000";
constexpr int kNarrowEntryColumns = 6;
constexpr std::string_view kEntryGap = "  ";

// How many bytes of blank (space, tab, ideographic space) `text` starts with, or ends with when `fromEnd`.
std::size_t blankAtEdge(std::string_view text, bool fromEnd)
{
    const char edge = text.empty() ? '\0' : (fromEnd ? text.back() : text.front());
    if (edge == ' ' || edge == '\t')
        return 1;
    const bool ideographic = fromEnd ? text.ends_with(kIdeographicSpace) : text.starts_with(kIdeographicSpace);
    return ideographic ? kIdeographicSpace.size() : 0;
}

std::string_view trimmed(std::string_view text)
{
    while (const std::size_t blank = blankAtEdge(text, false))
        text.remove_prefix(blank);
    while (const std::size_t blank = blankAtEdge(text, true))
        text.remove_suffix(blank);
    return text;
}

// Adds every answer on `line` to `entry`.
void takeAnswers(std::string_view line, KeyEntry& entry)
{
    for (std::size_t at = line.find(kAnswerMarker); at != std::string_view::npos;) {
        const std::size_t start = at + kAnswerMarker.size();
        const std::size_t next = line.find(kAnswerMarker, start);
        const std::string_view answer
            = trimmed(line.substr(start, next == std::string_view::npos ? next : next - start));
        if (!answer.empty())
            entry.answer += (entry.answer.empty() ? "" : "；") + std::string(answer);
        at = next;
    }
}

std::string keyTitle(const std::vector<std::string_view>& lines)
{
    const std::string_view paperTitle = lines.empty() ? std::string_view {} : trimmed(lines.front());
    if (isStructureLine(paperTitle))
        return std::string(kAnswerKeyTitle);
    return std::string(paperTitle) + " " + std::string(kAnswerKeyTitle);
}

bool isLong(const KeyEntry& entry)
{
    return entry.answer.find('\n') != std::string::npos || textColumns(entry.answer) > kLongAnswerColumns;
}

// "N. text", the lines after the first of a text on several lines indented under it: at the start
// of a line, an answer's own "2.再疏散" would read as the answer of question 2.
std::string hangingEntry(const std::string& number, std::string_view text)
{
    std::string entry = number + ". ";
    bool first = true;
    for (const std::string_view line : splitLines(text)) {
        entry += first ? "" : "\n" + std::string(kContinuationIndent);
        entry += line;
        first = false;
    }
    return entry;
}

// What follows the grid: each long answer, then each analysis, as "N. …" entries (several lines
// each when the answer has them, joined by '\n').
std::vector<std::string> linesBelowGrid(const AnswerKey& key)
{
    std::vector<std::string> lines;
    for (const KeyEntry& entry : key.entries) {
        if (isLong(entry))
            lines.push_back(hangingEntry(entry.number, entry.answer));
    }
    for (const KeyEntry& entry : key.entries) {
        if (!entry.analysis.empty())
            lines.push_back(hangingEntry(entry.number, std::string(kAnalysisMarker) + entry.analysis));
    }
    return lines;
}

} // namespace

std::optional<AnswerKey> answerKey(std::string_view paper)
{
    const std::vector<std::string_view> lines = splitLines(paper);
    AnswerKey key { keyTitle(lines), {} };
    // An answer or analysis on a line of its own runs on over the lines after it, as the cell held
    // them, up to the next line of the paper's structure: answer removal takes the same lines off.
    std::string* runsOn = nullptr;
    for (const std::string_view line : lines) {
        if (const std::string_view number = questionNumber(line); !number.empty()) {
            key.entries.push_back({ std::string(number), {}, {} });
            runsOn = nullptr;
        }
        if (key.entries.empty())
            continue;
        KeyEntry& entry = key.entries.back();
        if (runsOn && !isStructureLine(line)) {
            if (const std::string_view more = trimmed(line); !more.empty())
                *runsOn += "\n" + std::string(more);
            continue;
        }
        runsOn = nullptr;
        takeAnswers(line, entry);
        if (line.starts_with(kAnswerMarker) && !entry.answer.empty())
            runsOn = &entry.answer;
        if (line.starts_with(kAnalysisMarker) && entry.analysis.empty()) {
            entry.analysis = trimmed(line.substr(kAnalysisMarker.size()));
            runsOn = &entry.analysis;
        }
    }
    const bool anyAnswer = std::any_of(
        key.entries.begin(), key.entries.end(), [](const KeyEntry& entry) { return !entry.answer.empty(); });
    return anyAnswer ? std::optional(std::move(key)) : std::nullopt;
}

int keyColumns(const AnswerKey& key)
{
    const bool narrow = std::all_of(key.entries.begin(), key.entries.end(),
        [](const KeyEntry& entry) { return textColumns(keyEntryText(entry)) <= kNarrowEntryColumns; });
    return narrow ? 10 : 5;
}

std::string keyEntryText(const KeyEntry& entry)
{
    if (entry.answer.empty())
        return entry.number + "." + std::string(kMissingAnswer);
    return entry.number + "." + (isLong(entry) ? std::string(kAnswerBelow) : entry.answer);
}

std::string answerKeyText(const AnswerKey& key)
{
    const std::size_t columns = std::size_t(keyColumns(key));
    int width = 0;
    for (const KeyEntry& entry : key.entries)
        width = std::max(width, textColumns(keyEntryText(entry)));
    std::string text = key.title;
    for (std::size_t i = 0; i < key.entries.size(); ++i) {
        const std::string entry = keyEntryText(key.entries[i]);
        text += i % columns == 0 ? kLineEnd : std::string(kEntryGap);
        text += entry;
        const bool lastOfRow = (i + 1) % columns == 0 || i + 1 == key.entries.size();
        if (!lastOfRow)
            text.append(std::size_t(width - textColumns(entry)), ' ');
    }
    text += kLineEnd;
    const std::vector<std::string> below = linesBelowGrid(key);
    if (!below.empty())
        text += kLineEnd;
    for (const std::string& line : below)
        text += withPaperLineEnds(line) + std::string(kLineEnd);
    return text;
}

std::vector<Block> answerKeyBlocks(const AnswerKey& key)
{
    std::vector<Block> blocks { { BlockKind::Title, xmlSafeText(key.title), {}, 1, true, 0 } };
    Block grid { BlockKind::Grid, {}, {}, keyColumns(key), false, kQuestionSpaceTwips };
    for (const KeyEntry& entry : key.entries)
        grid.cells.push_back(xmlSafeText(keyEntryText(entry)));
    blocks.push_back(std::move(grid));
    // A paragraph a line: an answer written on several lines keeps its lines.
    bool first = true;
    for (const std::string& entry : linesBelowGrid(key)) {
        for (const std::string_view line : splitLines(entry)) {
            blocks.push_back({ BlockKind::Paragraph, xmlSafeText(line), {}, 1, false, first ? kHeadingSpaceTwips : 0 });
            first = false;
        }
    }
    return blocks;
}

} // namespace tesvora::paper
