/*
 * Builds the text of each press on a paper and keeps enough of every press to print it again in
 * versions A to D. Version A's options are shuffled once in addPress, from an engine kept for the
 * paper that runs on from press to press, and that text is stored. The other versions are rebuilt
 * from the unshuffled record on every questionsText call. They use a fresh engine derived from the
 * seed and the version, so repeated calls with the same seed and presses give the same text.
 */
#include "draw/PaperVersions.h"

#include "PaperText.h"
#include "draw/OptionShuffle.h"

#include <utility>

namespace tesvora::bank {

namespace {

// The engine of `version`: a stream of its own for each, apart from the draws' engine.
RandomEngine versionEngine(std::uint64_t seed, int version)
{
    // Multiplying by version + 1 means even version 0 mixes a non-zero value into the seed, so
    // each version's stream differs from one seeded with the plain seed.
    return RandomEngine(seed ^ (0xD1B54A32D192ED03u * std::uint64_t(version + 1)));
}

} // namespace

PressRecord plainPress(const PressResult& result, std::int32_t counterBefore)
{
    PaperSection section;
    section.layout = result.layout;
    section.questions = result.questions;
    return PressRecord { counterBefore, { std::move(section) }, {} };
}

PressRecord typePress(const TypePressResult& result, std::int32_t counterBefore)
{
    return PressRecord { counterBefore, result.sections,
        paper::pressTotalLine(result.questionCount, result.scoreTenths) };
}

std::string pressText(const PressRecord& press)
{
    std::string text;
    std::int32_t number = press.counterBefore;
    for (const PaperSection& section : press.sections) {
        if (!section.heading.empty())
            text += section.heading + std::string(paper::kLineEnd);
        for (const DrawnQuestion& question : section.questions) {
            // The number is advanced before each question is formatted, so the first question gets
            // the number after counterBefore, and numbering carries on across sections.
            number = nextQuestionNumber(number);
            text += formatDrawnQuestion(question, section.layout, number);
        }
    }
    return text + press.closing;
}

PressRecord withShuffledOptions(PressRecord press, RandomEngine& engine)
{
    for (PaperSection& section : press.sections) {
        for (DrawnQuestion& question : section.questions)
            question = shuffledOptions(question, section.layout, engine);
    }
    return press;
}

PressRecord withShuffledQuestions(PressRecord press, RandomEngine& engine)
{
    for (PaperSection& section : press.sections) {
        std::vector<DrawnQuestion>& questions = section.questions;
        // Fisher–Yates from the back: position i - 1 is swapped with an index the engine draws for
        // i. Sections of zero or one question are left untouched.
        for (std::size_t i = questions.size(); i > 1; --i)
            std::swap(questions[i - 1], questions[engine.below(i)]);
    }
    return press;
}

PaperVersions::PaperVersions(std::uint64_t seed)
{
    restart(seed);
}

void PaperVersions::restart(std::uint64_t seed)
{
    m_seed = seed;
    m_versionAEngine = versionEngine(seed, 0);
    m_presses.clear();
}

std::string PaperVersions::addPress(const PressRecord& press, bool shuffleOptions)
{
    // The unshuffled record is kept next to version A's, because the other versions shuffle from
    // the press as drawn, not from version A. Shuffling consumes m_versionAEngine, so a press's
    // version A depends on every press added before it.
    Kept kept { press, shuffleOptions ? withShuffledOptions(press, m_versionAEngine) : press, shuffleOptions };
    m_presses.push_back(std::move(kept));
    return pressText(m_presses.back().versionA);
}

std::string PaperVersions::questionsText(int version) const
{
    if (version < 0 || version >= kMaxVersions)
        return {};
    std::string text;
    // One engine serves every press of this version in order, and question shuffles and option
    // shuffles draw from it alternately. Adding a press therefore leaves the earlier presses' text
    // in this version unchanged.
    RandomEngine engine = versionEngine(m_seed, version);
    for (const Kept& kept : m_presses) {
        if (version == 0) {
            text += pressText(kept.versionA);
            continue;
        }
        PressRecord press = withShuffledQuestions(kept.drawn, engine);
        text += pressText(kept.shuffleOptions ? withShuffledOptions(std::move(press), engine) : press);
    }
    return text;
}

} // namespace tesvora::bank
