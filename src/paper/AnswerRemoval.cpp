#include "AnswerRemoval.h"

#include "PaperText.h"

namespace tesvora::paper {

namespace {

// Where the line starting at `at` ends, its line end included.
std::size_t pastLine(std::string_view paper, std::size_t at)
{
    const std::size_t lineEnd = paper.find('\n', at);
    return lineEnd == std::string_view::npos ? paper.size() : lineEnd + 1;
}

std::string_view lineAt(std::string_view paper, std::size_t at)
{
    std::string_view line = paper.substr(at, pastLine(paper, at) - at);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// Past the lines after a whole answer line that belong to it: the rest of an answer written on
// several lines, then its analysis line and the rest of that.
std::size_t pastAnswerBlock(std::string_view paper, std::size_t at)
{
    bool analysisTaken = false;
    while (at < paper.size()) {
        const std::string_view line = lineAt(paper, at);
        const bool analysis = !analysisTaken && line.starts_with(kAnalysisMarker);
        if (!analysis && isStructureLine(line))
            break;
        analysisTaken = analysisTaken || analysis;
        at = pastLine(paper, at);
    }
    return at;
}

} // namespace

std::string removeAnswers(std::string_view paper)
{
    std::string kept;
    kept.reserve(paper.size());
    std::size_t at = 0;
    while (at < paper.size()) {
        kept += paper[at++];
        // Checked on what is kept, not on the input, so that a marker closed up by an earlier
        // removal is caught as well. UTF-8 never matches in the middle of a character.
        if (!kept.ends_with(kAnswerMarker))
            continue;
        kept.resize(kept.size() - kAnswerMarker.size());
        at = pastLine(paper, at);
        // Only an answer on a line of its own has lines that run on from it.
        if (kept.empty() || kept.back() == '\n')
            at = pastAnswerBlock(paper, at);
    }
    return kept;
}

} // namespace tesvora::paper
