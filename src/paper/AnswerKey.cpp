#include "AnswerKey.h"

#include "PaperLines.h"
#include "PaperText.h"

#include <vector>

namespace tesvora::paper {

const std::string_view kAnswerKeyTitle = "参考答案";
const std::string_view kMissingAnswer = "（无）";

namespace {

constexpr std::string_view kIdeographicSpace = "\u3000";

struct KeyEntry {
    std::string_view number;
    std::string answer;
    std::string analysis;
};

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

std::vector<KeyEntry> collectAnswers(std::string_view paper)
{
    std::vector<KeyEntry> entries;
    for (const std::string_view line : splitLines(paper)) {
        if (const std::string_view number = questionNumber(line); !number.empty())
            entries.push_back({ number, {}, {} });
        if (entries.empty())
            continue;
        takeAnswers(line, entries.back());
        if (line.starts_with(kAnalysisMarker) && entries.back().analysis.empty())
            entries.back().analysis = trimmed(line.substr(kAnalysisMarker.size()));
    }
    return entries;
}

} // namespace

std::optional<std::string> answerKey(std::string_view paper)
{
    const std::vector<KeyEntry> entries = collectAnswers(paper);
    bool anyAnswer = false;
    std::string key(kAnswerKeyTitle);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        anyAnswer = anyAnswer || !entries[i].answer.empty();
        key += i % kKeyEntriesPerLine == 0 ? kLineEnd : "  ";
        key.append(entries[i].number).append(". ");
        key += entries[i].answer.empty() ? std::string(kMissingAnswer) : entries[i].answer;
    }
    if (!anyAnswer)
        return std::nullopt;
    key += kLineEnd;
    for (const KeyEntry& entry : entries) {
        if (!entry.analysis.empty())
            key.append(entry.number).append(". ").append(kAnalysisMarker).append(entry.analysis).append(kLineEnd);
    }
    return key;
}

} // namespace tesvora::paper
