#include <gtest/gtest.h>

#include "ShownQuestions.h"
#include "draw/PaperVersions.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

using namespace tesvora::bank;

namespace {

// Banks teachers really made, kept outside the project (their licences are unknown).
const std::filesystem::path kRealBanks = TESVORA_REAL_BANKS;
constexpr int kSeeds = 10;
constexpr int kMaxSheets = 8;

using Content = std::multiset<std::tuple<std::string, std::multiset<std::string>, std::multiset<std::string>>>;

Content content(const std::string& text)
{
    Content questions;
    for (const auto& question : test::shownQuestions(text))
        questions.emplace(question.stem, test::optionTexts(question), test::namedTexts(question));
    return questions;
}

bool isBank(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".xlsx" || extension == ".xls" || extension == ".csv";
}

// Every question of every sheet of `bank` drawn, versions made over many seeds with shuffled
// options: each version shows the same questions with answers naming the same option texts.
// Gives how many questions changed their text in version A.
int checkBank(const std::filesystem::path& bank)
{
    int shuffled = 0;
    for (int sheet = 1; sheet <= kMaxSheets; ++sheet) {
        RandomEngine engine(sheet);
        DrawHistory history;
        const auto press = runPress(bank.string(), { sheet, 1, 100000 }, 0, engine, history);
        if (!press)
            continue; // no such sheet, or none a press can use
        SCOPED_TRACE("sheet " + std::to_string(sheet));
        const Content drawn = content(press->text);
        for (int seed = 0; seed < kSeeds; ++seed) {
            PaperVersions versions(seed);
            const std::string versionA = versions.addPress(plainPress(*press, 0), true);
            for (int version = 0; version < 2; ++version)
                EXPECT_EQ(content(versions.questionsText(version)), drawn) << "seed " << seed << " version " << version;
            const auto before = test::shownQuestions(press->text);
            const auto after = test::shownQuestions(versionA);
            for (std::size_t i = 0; i < before.size() && i < after.size() && seed == 0; ++i)
                shuffled += before[i].options != after[i].options;
        }
    }
    return shuffled;
}

} // namespace

TEST(RealBanks, EveryShuffledAnswerStillNamesTheBanksOptionTexts)
{
    if (!std::filesystem::is_directory(kRealBanks))
        GTEST_SKIP() << "no real banks at " << kRealBanks;
    std::map<std::string, int> shuffledPerBank;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRealBanks)) {
        if (!entry.is_regular_file() || !isBank(entry.path()))
            continue;
        SCOPED_TRACE(entry.path().string());
        shuffledPerBank[std::filesystem::relative(entry.path(), kRealBanks).string()] = checkBank(entry.path());
    }
    int total = 0;
    for (const auto& [bank, shuffled] : shuffledPerBank)
        total += shuffled;
    // Ten of the banks answer by letters, over 2,300 questions between them (seed 0 moved 2,332):
    // most of those must have moved.
    EXPECT_GT(total, 1500);
}
