#include <gtest/gtest.h>

#include "ShownQuestions.h"
#include "draw/PaperVersions.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace tesvora::bank;

namespace {

const std::string kSampleBank = TESVORA_SAMPLE_BANK;

// A press of `count` questions of the sample bank, numbered on from `counter`.
PressResult samplePress(std::uint64_t seed, int count, std::int32_t counter = 0)
{
    RandomEngine engine(seed);
    DrawHistory history;
    auto result = runPress(kSampleBank, { 1, 1, count }, counter, engine, history);
    EXPECT_TRUE(result) << (result ? "" : result.error().message);
    return result ? *result : PressResult {};
}

// What must stay the same in every version: each question's stem, its options and the option
// texts its answer names, in no particular order.
using Content = std::multiset<std::tuple<std::string, std::multiset<std::string>, std::multiset<std::string>>>;

Content content(const std::string& text)
{
    Content questions;
    for (const auto& question : test::shownQuestions(text))
        questions.emplace(question.stem, test::optionTexts(question), test::namedTexts(question));
    return questions;
}

std::vector<std::string> stems(const std::string& text)
{
    std::vector<std::string> result;
    for (const auto& question : test::shownQuestions(text))
        result.push_back(question.stem);
    return result;
}

// The numbers the questions of `text` start with, in order.
std::vector<std::string> numbers(const std::string& text)
{
    std::vector<std::string> result;
    for (const std::string_view line : tesvora::paper::splitLines(text)) {
        if (const auto number = tesvora::paper::questionNumber(line); !number.empty())
            result.emplace_back(number);
    }
    return result;
}

} // namespace

TEST(PaperVersions, APlainPressIsLaidOutAgainByteForByte)
{
    const PressResult result = samplePress(11, 8, 3);
    EXPECT_EQ(pressText(plainPress(result, 3)), result.text);
    PaperVersions versions(11);
    EXPECT_EQ(versions.addPress(plainPress(result, 3), false), result.text);
    EXPECT_EQ(versions.questionsText(0), result.text);
}

TEST(PaperVersions, EveryVersionHoldsTheSameQuestionsNumberedInOrder)
{
    for (const bool shuffleOptions : { false, true }) {
        SCOPED_TRACE(shuffleOptions);
        PaperVersions versions(5);
        const PressResult first = samplePress(1, 6, 0);
        const PressResult second = samplePress(2, 5, 6);
        versions.addPress(plainPress(first, 0), shuffleOptions);
        versions.addPress(plainPress(second, 6), shuffleOptions);
        const std::string drawn = first.text + second.text;
        const std::string versionA = versions.questionsText(0);
        EXPECT_EQ(versionA == drawn, !shuffleOptions);
        for (int version = 0; version < kMaxVersions; ++version) {
            SCOPED_TRACE(version);
            const std::string text = versions.questionsText(version);
            EXPECT_EQ(content(text), content(drawn));
            EXPECT_EQ(numbers(text), numbers(drawn));
            // Each press keeps its own questions: the order changes only within it.
            const auto all = stems(text);
            const auto firstStems = stems(first.text);
            EXPECT_EQ(std::multiset(all.begin(), all.begin() + 6), std::multiset(firstStems.begin(), firstStems.end()));
            if (version > 0) {
                EXPECT_NE(all, stems(versionA));
            }
        }
        EXPECT_EQ(versions.questionsText(kMaxVersions), "");
    }
}

TEST(PaperVersions, TheSeedAloneDecidesEveryVersion)
{
    const PressResult press = samplePress(3, 10);
    auto texts = [&](std::uint64_t seed) {
        PaperVersions versions(seed);
        versions.addPress(plainPress(press, 0), true);
        std::vector<std::string> all;
        for (int version = 0; version < kMaxVersions; ++version)
            all.push_back(versions.questionsText(version));
        return all;
    };
    EXPECT_EQ(texts(42), texts(42));
    EXPECT_NE(texts(42), texts(43));
    PaperVersions restarted(42);
    restarted.addPress(plainPress(samplePress(4, 3), 0), true);
    restarted.restart(42);
    EXPECT_TRUE(restarted.empty());
    EXPECT_EQ(restarted.addPress(plainPress(press, 0), true), texts(42)[0]);
}

TEST(PaperVersions, APressByTypeKeepsItsHeadingsAndTotalAndShufflesWithinSections)
{
    RandomEngine engine(8);
    DrawHistory history;
    const std::vector<SectionRequest> requests = { { "判断题", 4, 10 }, { "单选题", 3, 20 }, { "多选题", 3, 40 } };
    const auto result = runTypePress(kSampleBank, { 1, 1, 0 }, requests, 2, 0, engine, history);
    ASSERT_TRUE(result) << result.error().message;
    ASSERT_EQ(result->sections.size(), 3u);
    const PressRecord record = typePress(*result, 2);
    EXPECT_EQ(pressText(record), result->text);
    PaperVersions versions(9);
    EXPECT_EQ(versions.addPress(record, false), result->text);
    PaperVersions shuffled(9);
    shuffled.addPress(record, true);
    for (int version = 0; version < kMaxVersions; ++version) {
        SCOPED_TRACE(version);
        const std::string text = shuffled.questionsText(version);
        EXPECT_EQ(content(text), content(result->text));
        EXPECT_EQ(numbers(text), numbers(result->text));
        // Every heading and the total stay where they were; each section keeps its own questions.
        std::size_t drawnAt = 0, at = 0;
        for (const PaperSection& section : result->sections) {
            const std::string heading = section.heading + "\r\n";
            const std::size_t drawnNext = result->text.find(heading, drawnAt);
            const std::size_t next = text.find(heading, at);
            ASSERT_NE(next, std::string::npos) << section.heading;
            EXPECT_EQ(content(text.substr(at, next - at)), content(result->text.substr(drawnAt, drawnNext - drawnAt)));
            drawnAt = drawnNext;
            at = next;
        }
        EXPECT_EQ(content(text.substr(at)), content(result->text.substr(drawnAt)));
        EXPECT_TRUE(text.ends_with(record.closing)) << text;
        EXPECT_TRUE(record.closing.starts_with("（本次共10题")) << record.closing;
    }
    EXPECT_NE(shuffled.questionsText(1), shuffled.questionsText(0));
}
