#include "draw/RowDraw.h"

#include <algorithm>
#include <utility>

namespace tesvora::bank {

std::vector<int> drawRows(std::vector<int> candidates, int count, RandomEngine& engine)
{
    const size_t drawn = count <= 0 ? 0 : std::min(candidates.size(), size_t(count));
    for (size_t i = 0; i < drawn; ++i) {
        const size_t pick = i + size_t(engine.below(candidates.size() - i));
        std::swap(candidates[i], candidates[pick]);
    }
    candidates.resize(drawn);
    return candidates;
}

Expected<std::vector<int>> drawAcceptedRows(
    std::vector<int> candidates, int count, RandomEngine& engine, const std::function<Expected<bool>(int)>& accept)
{
    std::vector<int> kept;
    for (size_t i = 0; i < candidates.size() && count > 0 && kept.size() < size_t(count); ++i) {
        const size_t pick = i + size_t(engine.below(candidates.size() - i));
        std::swap(candidates[i], candidates[pick]);
        const auto accepted = accept(candidates[i]);
        if (!accepted)
            return tl::unexpected(accepted.error());
        if (*accepted)
            kept.push_back(candidates[i]);
    }
    return kept;
}

} // namespace tesvora::bank
