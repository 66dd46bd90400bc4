#pragma once

#include <functional>
#include <vector>

#include "ReadError.h"
#include "draw/RandomEngine.h"

namespace tesvora::bank {

// `count` distinct elements of `candidates` in the order drawn, every choice equally likely:
// the first `count` steps of a Fisher-Yates shuffle with `engine`'s bounded integers. All of
// them, in random order, when `count` is their number or more; none when `count` is 0 or less.
std::vector<int> drawRows(std::vector<int> candidates, int count, RandomEngine& engine);

// As drawRows, but each drawn element is kept only when `accept` says so, and the shuffle goes on
// until `count` are kept or the candidates run out; so the kept ones are a fair draw among those
// accepted, and the candidates are judged only as far as the draw needs. When every candidate is
// accepted the result is drawRows'. The error of `accept` when it fails.
Expected<std::vector<int>> drawAcceptedRows(
    std::vector<int> candidates, int count, RandomEngine& engine, const std::function<Expected<bool>(int)>& accept);

} // namespace tesvora::bank
