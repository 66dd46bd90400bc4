#include <gtest/gtest.h>

#include "../TestPlatform.h"
#include "DocxWriter.h"
#include "PageLayout.h"
#include "SamplePapers.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

using nlohmann::json;
using tesvora::paper::docxDocument;
using tesvora::testing::SamplePaper;

namespace {

// What python-docx, an independent reader, makes of `bytes` written to a file.
json readBack(const std::string& bytes, const std::string& name)
{
    const auto path = std::filesystem::temp_directory_path() / ("tesvora-" + name + ".docx");
    std::ofstream(path, std::ios::binary) << bytes;
    using namespace tesvora::testing_platform;
    const std::string output = commandOutput(
        shellQuoted(TESVORA_PYTHON) + " " + shellQuoted(TESVORA_READ_DOCX) + " " + shellQuoted(path.string()));
    std::filesystem::remove(path);
    return json::parse(output, nullptr, false);
}

std::vector<std::string> paragraphTexts(const json& facts)
{
    std::vector<std::string> texts;
    for (const json& paragraph : facts["paragraphs"])
        texts.push_back(paragraph["text"]);
    return texts;
}

class DocxSamples : public testing::TestWithParam<SamplePaper> { };

} // namespace

TEST_P(DocxSamples, ReadsBackLineByLineWithTheTitleCentredAndBold)
{
    const SamplePaper& paper = GetParam();
    const json facts = readBack(docxDocument(paper.text()), paper.name);
    ASSERT_TRUE(facts.is_object()) << "python-docx could not read the document";
    EXPECT_EQ(paragraphTexts(facts), paper.lines);
    const json& title = facts["paragraphs"][0];
    EXPECT_TRUE(title["centred"]);
    EXPECT_TRUE(title["bold"]);
    EXPECT_EQ(title["points"], tesvora::paper::kTitlePoints);
    for (std::size_t i = 1; i < facts["paragraphs"].size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(facts["paragraphs"][i]["centred"]);
        EXPECT_FALSE(facts["paragraphs"][i]["bold"]);
    }
    EXPECT_EQ(facts["title"], paper.lines.front());
}

INSTANTIATE_TEST_SUITE_P(Papers, DocxSamples, testing::ValuesIn(tesvora::testing::samplePapers()),
    [](const auto& info) { return info.param.name; });

TEST(DocxWriter, PageIsA4PortraitWithOrdinaryMarginsSongFaceAndPageNumbersInTheFooter)
{
    const json facts = readBack(docxDocument(tesvora::testing::samplePapers().front().text()), "page");
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["page"]["width_mm"], 210);
    EXPECT_EQ(facts["page"]["height_mm"], 297);
    EXPECT_TRUE(facts["page"]["portrait"]);
    EXPECT_EQ(facts["page"]["margins_mm"], json({ 25.4, 31.8, 25.4, 31.8 }));
    EXPECT_EQ(facts["east_asian_font"], "宋体");
    EXPECT_EQ(facts["latin_font"], "Times New Roman");
    // The fields show their placeholder until a reader lays the pages out.
    EXPECT_EQ(facts["footer"]["text"], "第 1 页 共 1 页");
    EXPECT_TRUE(facts["footer"]["centred"]);
    EXPECT_EQ(facts["footer"]["fields"], json({ "PAGE", "NUMPAGES" }));
    EXPECT_EQ(facts["parts"][0], "[Content_Types].xml");
}

TEST(DocxWriter, LeavesOutWhatXmlCannotHoldAndKeepsTheRest)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> paragraphs;
    } cases[] = {
        { "control characters", "题\x01目\x1F\r\n\x0B", { "题目", "" } },
        { "noncharacters",
            "A\xEF\xBF\xBE"
            "B\xEF\xBF\xBF"
            "C",
            { "ABC" } },
        { "malformed UTF-8", "坏\xE9\x80字\xFF", { "坏\xEF\xBF\xBD字\xEF\xBF\xBD" } },
        { "four-byte character", "\xF0\xA0\xAE\xB7", { "\xF0\xA0\xAE\xB7" } },
        { "empty paper", "", { "" } },
        { "lone CR and LF ends", "标题\r甲\n\n乙", { "标题", "甲", "", "乙" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json facts = readBack(docxDocument(c.text), "xml");
        ASSERT_TRUE(facts.is_object()) << "python-docx could not read the document";
        EXPECT_EQ(paragraphTexts(facts), c.paragraphs);
    }
}

TEST(DocxWriter, SameTextGivesTheSameBytes)
{
    const std::string text = tesvora::testing::samplePapers()[1].text();
    EXPECT_EQ(docxDocument(text), docxDocument(text));
}
