#include "AnswerRemoval.h"

#include "PaperText.h"

namespace tesvora::paper {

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
        const std::size_t lineEnd = paper.find('\n', at);
        at = lineEnd == std::string_view::npos ? paper.size() : lineEnd + 1;
    }
    return kept;
}

} // namespace tesvora::paper
