/*
 * Checks the Word documents docxDocument writes. The bytes are saved and read back by python-docx
 * through a Python script, whose JSON lists paragraphs, tables, reading order, page setup, fonts,
 * footer and binding line. Papers go through paperDocument first, so the layout made there (option
 * grids, answer brackets, spacing) shows in the Word file. Tests cover every sample paper,
 * characters XML cannot hold, repeatable bytes, option tables, A3 with a binding line, and the
 * answer key.
 */
#include <gtest/gtest.h>

#include "../TestPlatform.h"
#include "AnswerKey.h"
#include "DocxWriter.h"
#include "PageLayout.h"
#include "SamplePapers.h"
#include "WrittenDocument.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

using nlohmann::json;
using tesvora::paper::PageSetup;
using tesvora::paper::PageSize;
using tesvora::testing::SamplePaper;

namespace {

// The paper `text` as the window saves it as a Word document.
std::string docxDocument(const std::string& text, const PageSetup& setup = {})
{
    // Blocks are laid out for the same setup the document is written with, so option columns match
    // the page's column width.
    return tesvora::paper::docxDocument(tesvora::paper::paperDocument(text, setup).blocks, setup);
}

// What python-docx, an independent reader, makes of `bytes` written to a file.
json readBack(const std::string& bytes, const std::string& name)
{
    // A name of its own: another run of the tests may be reading the same sample at once.
    const auto path = std::filesystem::temp_directory_path()
        / ("tesvora-" + name + "-" + tesvora::testing_platform::uniqueSuffix() + ".docx");
    // The temporary stream is flushed and closed at the end of this statement, before the reader
    // runs.
    std::ofstream(path, std::ios::binary) << bytes;
    using namespace tesvora::testing_platform;
    // Each argument is shell-quoted so that paths with spaces or other shell characters reach the
    // script whole.
    const std::string output = commandOutput(
        shellQuoted(TESVORA_PYTHON) + " " + shellQuoted(TESVORA_READ_DOCX) + " " + shellQuoted(path.string()));
    std::filesystem::remove(path);
    // Parsing without exceptions gives a discarded value on bad output, which callers catch with
    // is_object().
    return json::parse(output, nullptr, false);
}

std::vector<std::string> readingOrder(const json& facts)
{
    return facts["reading_order"].get<std::vector<std::string>>();
}

// The body's tables, each as its rows of cell texts, in order.
std::vector<json> tables(const json& facts)
{
    std::vector<json> found;
    // Body items keep document order, and only those that hold a table are kept.
    for (const json& item : facts["body"]) {
        if (item.contains("table"))
            found.push_back(item["table"]);
    }
    return found;
}

class DocxSamples : public testing::TestWithParam<SamplePaper> { };

} // namespace

TEST_P(DocxSamples, ReadsBackLineByLineWithTheTitleCentredAndBold)
{
    const SamplePaper& paper = GetParam();
    const json facts = readBack(docxDocument(paper.text()), paper.name);
    ASSERT_TRUE(facts.is_object()) << "python-docx could not read the document";
    // Options stand in table cells, yet every line comes back in its order.
    EXPECT_EQ(readingOrder(facts), paper.lines);
    const json& title = facts["paragraphs"][0];
    EXPECT_TRUE(title["centred"]);
    EXPECT_TRUE(title["bold"]);
    // kTitleHalfPoints counts half points, as Word sizes do, so halving it gives the point size
    // the reader reports.
    EXPECT_EQ(title["points"], tesvora::paper::kTitleHalfPoints / 2.0);
    // Every paragraph after the title must be neither centred nor bold.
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
    // Margins are listed top, right, bottom, left, as the A4 binding case shows by widening only
    // the last. 25.4 mm is one inch and 31.8 mm about 1.25 inches.
    EXPECT_EQ(facts["page"]["margins_mm"], json({ 25.4, 31.8, 25.4, 31.8 }));
    EXPECT_EQ(facts["page"]["columns"], 1);
    // A null binding means the default setup writes no binding line.
    EXPECT_EQ(facts["binding"], nullptr);
    EXPECT_EQ(facts["east_asian_font"], "宋体");
    EXPECT_EQ(facts["latin_font"], "Times New Roman");
    EXPECT_EQ(facts["body_points"], 10.5); // 五号
    EXPECT_GE(facts["line_spacing"].get<double>(), 1.3);
    // The fields show their placeholder until a reader lays the pages out.
    EXPECT_EQ(facts["footer"]["text"], "第 1 页 共 1 页");
    EXPECT_TRUE(facts["footer"]["centred"]);
    // The footer's page numbers come from a PAGE field and then a NUMPAGES field.
    EXPECT_EQ(facts["footer"]["fields"], json({ "PAGE", "NUMPAGES" }));
    // The content-types part comes first in the package.
    EXPECT_EQ(facts["parts"][0], "[Content_Types].xml");
}

TEST(DocxWriter, LeavesOutWhatXmlCannotHoldAndKeepsTheRest)
{
    // Control characters and noncharacters are dropped and malformed bytes are replaced, while a
    // four-byte character stays. A lone CR or LF ends a line just as CRLF does, so "甲\n\n乙" has an
    // empty paragraph in the middle. An empty paper still gives one empty paragraph.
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
        { "forbidden characters in an option", "题\r\n1：问\r\nA. 甲\x01\r\nB. 乙\r\n",
            { "题", "1：问（\u3000\u3000）", "A. 甲", "B. 乙" } },
        { "lone CR and LF ends", "标题\r甲\n\n乙", { "标题", "甲", "", "乙" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json facts = readBack(docxDocument(c.text), "xml");
        ASSERT_TRUE(facts.is_object()) << "python-docx could not read the document";
        EXPECT_EQ(readingOrder(facts), c.paragraphs);
    }
}

TEST(DocxWriter, SameTextGivesTheSameBytes)
{
    const std::string text = tesvora::testing::samplePapers()[1].text();
    // Two writes of the same text must match byte for byte, so nothing in the package may vary
    // between runs.
    EXPECT_EQ(docxDocument(text), docxDocument(text));
}

TEST(DocxWriter, OptionsStandInBorderlessTablesOfFourTwoOrOneColumnsAndQuestionsHaveSpaceBefore)
{
    // Question 1's four short options fit four to a row. Question 2's longest option needs half
    // the line, so its three options take two rows with an empty fourth cell. Question 3's options
    // are too long even for half a line and become paragraphs.
    const std::string paper
        = "卷\r\n"
          "1：【单选】火警电话是多少\r\nA. 110\r\nB. 119\r\nC. 120\r\nD. 122\r\n"
          "2：【单选】哪个机构出具户籍证明\r\nA. 公安机关出具户籍证明\r\nB. 居委会\r\nC. 学校\r\n"
          "3：【多选】下列说法正确的是（）\r\nA. 个人大额存单部分提前支取时仅适用于以存单清偿授信业务的场景\r\n"
          "B. 认购大额存单的借记卡发生换卡后卡下的大额存单自动加挂在新卡下\r\n";
    const json facts = readBack(docxDocument(paper), "options");
    ASSERT_TRUE(facts.is_object());
    const std::vector<json> grids = tables(facts);
    // Only two tables are written, because question 3 has none.
    ASSERT_EQ(grids.size(), 2u);
    EXPECT_EQ(grids[0]["rows"], json::array({ json::array({ "A. 110", "B. 119", "C. 120", "D. 122" }) }));
    EXPECT_EQ(grids[1]["rows"],
        json::array({ json::array({ "A. 公安机关出具户籍证明", "B. 居委会" }), json::array({ "C. 学校", "" }) }));
    for (const json& grid : grids)
        EXPECT_FALSE(grid["borders"]);
    // The long options of question 3 stand one to a line as paragraphs; the student copy's
    // choice questions get the answer bracket, question 3 keeps its own.
    const std::vector<std::string> order = readingOrder(facts);
    // Question 1 has no answer line and no bracket, so the student copy gets one appended.
    EXPECT_EQ(order[1], "1：【单选】火警电话是多少（\u3000\u3000）");
    EXPECT_EQ(order.back(), "B. 认购大额存单的借记卡发生换卡后卡下的大额存单自动加挂在新卡下");
    std::vector<double> spaceBefore;
    for (const json& paragraph : facts["paragraphs"])
        spaceBefore.push_back(paragraph["space_before_pt"]);
    // Space before each paragraph, in points: the title 0, the three stems 6, and question 3's two
    // option paragraphs 0.
    EXPECT_EQ(spaceBefore, (std::vector<double> { 0, 6, 6, 6, 0, 0 }));
}

TEST(DocxWriter, A3IsLandscapeInTwoColumnsAndTheBindingLineRunsUpTheLeftMargin)
{
    const std::string text = tesvora::testing::longPaper(40).text();
    const json facts = readBack(docxDocument(text, { PageSize::A3Landscape, true }), "a3");
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["page"]["width_mm"], 420);
    EXPECT_EQ(facts["page"]["height_mm"], 297);
    EXPECT_FALSE(facts["page"]["portrait"]);
    EXPECT_EQ(facts["page"]["columns"], 2);
    // On A3 every margin is 20 mm except the left, which is 45 mm to hold the binding line.
    EXPECT_EQ(facts["page"]["margins_mm"], json({ 20.0, 20.0, 20.0, 45.0 }));
    const json& binding = facts["binding"];
    ASSERT_TRUE(binding.is_object());
    const std::string labels = binding["texts"][0];
    for (const char* label : { "学校：", "班级：", "姓名：", "考号：" })
        EXPECT_NE(labels.find(label), std::string::npos) << label;
    // Both entries run bottom to top, left to right (btLr).
    EXPECT_EQ(binding["directions"], json({ "btLr", "btLr" }));
    EXPECT_TRUE(binding["dashed"]);
    EXPECT_LT(binding["x_mm"].get<double>(), 20.0); // in the left margin
    // The options of the narrower column still go four to a line.
    EXPECT_EQ(
        tables(facts).front()["rows"], json::array({ json::array({ "A、报警", "B、逃离", "C、观望", "D、拍照" }) }));

    // A4 with the binding line widens the left margin only.
    const json a4 = readBack(docxDocument(text, { PageSize::A4Portrait, true }), "a4-binding");
    // On A4 the binding line moves only the left margin, from 31.8 to 45 mm.
    EXPECT_EQ(a4["page"]["margins_mm"], json({ 25.4, 31.8, 25.4, 45.0 }));
    EXPECT_TRUE(a4["page"]["portrait"]);
    EXPECT_TRUE(a4["binding"].is_object());
}

TEST(DocxWriter, AnswerKeyIsATitleAndAnAlignedGrid)
{
    // Twelve questions at ten to a row leave a second row with two entries.
    const auto key = tesvora::paper::answerKey(tesvora::testing::longPaper(12).text());
    ASSERT_TRUE(key);
    const json facts = readBack(tesvora::paper::docxDocument(tesvora::paper::keyDocument(*key).blocks, {}), "key");
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["paragraphs"][0]["text"], "某月某岗位考试题 参考答案");
    EXPECT_TRUE(facts["paragraphs"][0]["centred"]);
    const std::vector<json> grids = tables(facts);
    ASSERT_EQ(grids.size(), 1u);
    // The grid keeps ten columns, so the second row is filled with empty cells after 11.A and
    // 12.A.
    EXPECT_EQ(grids[0]["columns"], 10);
    EXPECT_EQ(grids[0]["rows"][1], json({ "11.A", "12.A", "", "", "", "", "", "", "", "" }));
}
