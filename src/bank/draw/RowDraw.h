#pragma once

#include <vector>

#include "draw/RandomEngine.h"

namespace tesvora::bank {

// `count` distinct elements of `candidates` in the order drawn, every choice equally likely:
// the first `count` steps of a Fisher-Yates shuffle with `engine`'s bounded integers. All of
// them, in random order, when `count` is their number or more; none when `count` is 0 or less.
std::vector<int> drawRows(std::vector<int> candidates, int count, RandomEngine& engine);

} // namespace tesvora::bank
