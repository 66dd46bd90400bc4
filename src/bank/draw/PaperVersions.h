#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/BankLayout.h"
#include "draw/Generator.h"
#include "draw/RandomEngine.h"
#include "draw/TypePress.h"

namespace tesvora::bank {

// The most versions of one paper: A to D.
inline constexpr int kMaxVersions = 4;

// What one press put on the paper: its sections (a plain press is one without a heading),
// numbered on from `counterBefore`, and the line that closes the press ("" for none).
struct PressRecord {
    std::int32_t counterBefore = 0;
    std::vector<PaperSection> sections;
    std::string closing;
};

// The record of a plain press: one section without a heading, holding what `result` drew.
PressRecord plainPress(const PressResult& result, std::int32_t counterBefore);

// The record of a press by type: its sections under their headings, then its total line.
PressRecord typePress(const TypePressResult& result, std::int32_t counterBefore);

// The text of `press`: each section's heading line (when it has one) and its questions, numbered one after another from
// counterBefore + 1 (wrapping like a 32-bit integer), then the closing line.
std::string pressText(const PressRecord& press);

// `press` with the options of each question shuffled from `engine` (see shuffledOptions).
PressRecord withShuffledOptions(PressRecord press, RandomEngine& engine);

// `press` with the questions of each section in a random order from `engine`; the sections keep
// their order and the numbers still run in sequence.
PressRecord withShuffledQuestions(PressRecord press, RandomEngine& engine);

// The presses of one paper and its versions, every shuffle drawn from engines seeded from the
// paper's seed: the same seed and presses give the same versions everywhere, and the draws of the
// rows, which have an engine of their own, are never disturbed.
class PaperVersions {
public:
    // A paper without presses whose shuffles follow `seed`.
    explicit PaperVersions(std::uint64_t seed = 0);

    // Forgets every press and starts the shuffles again from `seed`.
    void restart(std::uint64_t seed);

    // The seed the shuffles follow.
    std::uint64_t seed() const { return m_seed; }

    // Whether no press has been added since the start or the last restart.
    bool empty() const { return m_presses.empty(); }

    // Keeps `press` and gives its text in version A: as drawn, or with its options shuffled when
    // `shuffleOptions` (from the engine of version A, which runs on from press to press).
    std::string addPress(const PressRecord& press, bool shuffleOptions);

    // The text every press gives in `version` (0 = A), one after another: version A as addPress
    // gave it; every other version with the questions of each section in its own order, options
    // shuffled afresh for the presses that shuffled them in A. "" without presses or for a version
    // outside 0 to kMaxVersions - 1.
    std::string questionsText(int version) const;

private:
    struct Kept {
        PressRecord drawn;
        PressRecord versionA;
        bool shuffleOptions = false;
    };

    std::uint64_t m_seed = 0;
    RandomEngine m_versionAEngine;
    std::vector<Kept> m_presses;
};

} // namespace tesvora::bank
