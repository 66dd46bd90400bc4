// tesvora-cli compose: the paper it writes, checked through the real executable.
#include <gtest/gtest.h>

#include "CliRun.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace tesvora::cli::test;

namespace {

const std::string kSampleBank = quoted(TESVORA_SAMPLE_BANK);
const std::string kPastZ = quoted(TESVORA_FIXTURES "/draw/answer-past-z.xlsx");
const std::string kTemplate = "某月某岗位考试题\r\n姓名：___________ 时间：_____________ 得分：____________\r\n\r\n";

// GB18030 bytes decoded by the C library's iconv, a converter independent of the one that wrote them;
// "<undecodable>" when it fails.
std::string decodeGb18030(std::string bytes)
{
    iconv_t converter = iconv_open("UTF-8", "GB18030");
    std::string utf8(bytes.size() * 2 + 16, '\0');
    char* in = bytes.data();
    char* out = utf8.data();
    size_t inLeft = bytes.size(), outLeft = utf8.size();
    const size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (done == size_t(-1) || inLeft != 0)
        return "<undecodable>";
    utf8.resize(utf8.size() - outLeft);
    return utf8;
}

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::filesystem::path scratchFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
}

} // namespace

TEST(CliCompose, TheSameSeedComposesTheSamePaper)
{
    // The press arguments are read like the window's boxes: full-width digits, "" for the default.
    const std::string presses = kSampleBank + " １ '' ５ " + kSampleBank + " 1 1 2";
    const CliRun first = runCli("compose --utf8 --seed 7 " + presses);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(runCli("compose --utf8 --seed 7 " + presses).out, first.out);
    EXPECT_NE(runCli("compose --utf8 --seed 8 " + presses).out, first.out);
    ASSERT_EQ(first.out.substr(0, kTemplate.size()), kTemplate);
    // Seven questions numbered on from press to press, each ending with its answer line.
    for (int number = 1; number <= 7; ++number)
        EXPECT_NE(first.out.find("\r\n" + std::to_string(number) + "：【"), std::string::npos) << number;
    EXPECT_EQ(first.out.find("\r\n8："), std::string::npos);
    EXPECT_EQ(first.out.substr(first.out.size() - 2), "\r\n");
}

TEST(CliCompose, WritesGb18030UnlessAskedForUtf8)
{
    const std::string args = "--seed 3 " + kPastZ + " 1 1 10";
    const CliRun utf8 = runCli("compose --utf8 " + args);
    const CliRun gb18030 = runCli("compose " + args);
    ASSERT_EQ(gb18030.exitCode, 0) << gb18030.err;
    // More asked for than the bank holds: the warning, then every question once.
    EXPECT_NE(gb18030.err.find("题目数超范围！"), std::string::npos) << gb18030.err;
    EXPECT_NE(utf8.out.find("4：【"), std::string::npos);
    EXPECT_EQ(gb18030.out.substr(0, 4), "\xC4\xB3\xD4\xC2"); // 某月, no byte-order mark
    // 𠮷 is outside GBK: GB18030 keeps it in four bytes.
    EXPECT_NE(gb18030.out.find("\x95\x34\xB2\x35"), std::string::npos);
    EXPECT_EQ(decodeGb18030(gb18030.out), utf8.out);

    const auto output = scratchFile("卷 一.doc"); // a Chinese name, which Windows once wrote as Latin-1
    const CliRun toFile = runCli("compose -o " + quoted(output.string()) + " " + args);
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(fileBytes(output), gb18030.out);
    std::filesystem::remove(output);
}

TEST(CliCompose, AnErrorExitsNonZeroAndWritesNothing)
{
    const struct {
        const char* name;
        std::string presses;
        const char* message;
    } cases[] = {
        { "missing bank", "/nonexistent/题库.xlsx 1 1 5", "无法打开题库：/nonexistent/题库.xlsx\n文件不存在" },
        { "sheet past the last", kSampleBank + " 2 1 5", "题库中没有第 2 张表格" },
        { "no answer heading", kSampleBank + " 1 2 5",
            "第 2 行中没有答案列的表头（如“答案”“正确答案”“参考答案”）。第 1 行像是表头" },
        { "second press fails", kSampleBank + " 1 1 5 " + kSampleBank + " 1 99 5", "只用到第 31 行" },
        { "press incomplete", kSampleBank + " 1 1", "BANK SHEET HEADER COUNT" },
    };
    const auto output = scratchFile("failed.doc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli("compose --seed 1 " + c.presses);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(runCli("compose --seed 1 -o " + quoted(output.string()) + " " + c.presses).exitCode, 0);
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

namespace {

// What `command` prints on stdout.
std::string output(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char chunk[4096];
    while (const size_t got = std::fread(chunk, 1, sizeof chunk, pipe.get()))
        out.append(chunk, got);
    return out;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        result.push_back(line);
    }
    return result;
}

std::string withoutWhiteSpace(const std::string& text)
{
    std::string squeezed;
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            squeezed += c;
    }
    return squeezed;
}

// The file's text as an independent reader gives it: python-docx's paragraphs and table cells in
// reading order, one a line, for "docx"; pdftotext for "pdf" (white space and the page footer left
// out); iconv for "text".
std::string readBack(const std::filesystem::path& path, const std::string& reader)
{
    const std::string file = quoted(path.string());
    if (reader == "docx") {
        const auto facts = nlohmann::json::parse(
            output(std::string(TESVORA_PYTHON) + " " + TESVORA_READ_DOCX + " " + file), nullptr, false);
        std::string text;
        for (const auto& line : facts.value("reading_order", nlohmann::json::array()))
            text += line.get<std::string>() + "\n";
        return text;
    }
    if (reader == "pdf") {
        std::string squeezed = withoutWhiteSpace(output(std::string(TESVORA_PDFTOTEXT) + " -raw " + file + " -"));
        const std::string footer = "第1页共1页";
        if (const size_t at = squeezed.find(footer); at != std::string::npos)
            squeezed.erase(at, footer.size());
        return squeezed;
    }
    return decodeGb18030(fileBytes(path));
}

// The key's words an independent reading of `paper` gives, white space left out: the paper's
// title, then each answer line's answer after its question's number.
std::string expectedKeyWords(const std::string& paper)
{
    std::string key = lines(paper).front() + "参考答案";
    int number = 0;
    const std::string marker = "正确答案：";
    for (const std::string& line : lines(paper)) {
        if (line.rfind(marker, 0) == 0)
            key += std::to_string(++number) + "." + line.substr(marker.size());
    }
    return key;
}

} // namespace

TEST(CliCompose, StripAnswersTakesOffEveryAnswerLineAndNothingElse)
{
    const std::string args = "compose --utf8 --seed 11 " + kSampleBank + " 1 1 8";
    const CliRun full = runCli(args);
    const CliRun stripped = runCli(args + " --strip-answers");
    ASSERT_EQ(stripped.exitCode, 0) << stripped.err;
    std::string expected;
    for (const std::string& line : lines(full.out)) {
        if (line.rfind("正确答案：", 0) != 0)
            expected += line + "\r\n";
    }
    EXPECT_NE(full.out.find("正确答案："), std::string::npos);
    EXPECT_EQ(stripped.out, expected);
}

TEST(CliCompose, OutputAndKeyFormatsFollowTheirExtensions)
{
    const std::string presses = " --seed 5 " + kSampleBank + " 1 1 6";
    const std::string paper = runCli("compose --utf8" + presses).out;
    // The text file is the stripped paper as it is; Word and PDF lay it out as the student copy,
    // where each choice question (every one of the sample bank, none with a bracket of its own)
    // gets the answer bracket.
    std::string stripped;
    std::string student;
    std::string studentInPdf; // pdftotext leaves out the ideographic spaces inside the bracket
    for (const std::string& line : lines(paper)) {
        if (line.rfind("正确答案：", 0) == 0)
            continue;
        stripped += line + "\r\n";
        const bool question = !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]));
        student += line + (question ? "（\u3000\u3000）" : "") + "\r\n";
        studentInPdf += line + (question ? "（）" : "");
    }
    const std::string keyWords = expectedKeyWords(paper);
    const struct {
        const char* extension;
        const char* reader;
    } cases[] = { { ".doc", "text" }, { ".txt", "text" }, { ".paper", "text" }, { ".docx", "docx" },
        { ".DOCX", "docx" }, { ".pdf", "pdf" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        const auto output = scratchFile((std::string("卷") + c.extension).c_str());
        const auto keyFile = scratchFile((std::string("答案") + c.extension).c_str());
        const CliRun run = runCli(
            "compose --strip-answers -o " + quoted(output.string()) + " --key " + quoted(keyFile.string()) + presses);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");
        const std::string reader = c.reader;
        if (reader == "pdf")
            EXPECT_EQ(readBack(output, reader), withoutWhiteSpace(studentInPdf));
        else if (reader == "docx")
            EXPECT_EQ(lines(readBack(output, reader)), lines(student));
        else
            EXPECT_EQ(readBack(output, reader), stripped);
        EXPECT_EQ(withoutWhiteSpace(readBack(keyFile, reader)), keyWords);
        std::filesystem::remove(output);
        std::filesystem::remove(keyFile);
    }
}

TEST(CliCompose, PageAndBindingLineOptionsReachWordAndPdf)
{
    const auto word = scratchFile("卷-a3.docx");
    const auto pdf = scratchFile("卷-a3.pdf");
    const std::string presses = " --seed 5 " + kSampleBank + " 1 1 6";
    for (const auto& file : { word, pdf }) {
        const CliRun run = runCli("compose --page a3 --binding-line -o " + quoted(file.string()) + presses);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    const auto facts = nlohmann::json::parse(
        output(std::string(TESVORA_PYTHON) + " " + TESVORA_READ_DOCX + " " + quoted(word.string())), nullptr, false);
    EXPECT_EQ(facts["page"]["width_mm"], 420);
    EXPECT_EQ(facts["page"]["columns"], 2);
    EXPECT_TRUE(facts["binding"].is_object());
    const std::string text
        = withoutWhiteSpace(output(std::string(TESVORA_PDFTOTEXT) + " " + quoted(pdf.string()) + " -"));
    EXPECT_NE(text.find("考号："), std::string::npos);
    const CliRun wrong = runCli("compose --page a5 -o " + quoted(pdf.string()) + presses);
    EXPECT_NE(wrong.exitCode, 0);
    EXPECT_NE(wrong.err.find("a5"), std::string::npos) << wrong.err;
    std::filesystem::remove(word);
    std::filesystem::remove(pdf);
}

TEST(CliCompose, NoKeyWithoutAnswersAndAFailedWriteKeepsTheOldFile)
{
    const auto paper = scratchFile("卷.doc");
    const auto key = scratchFile("答案.txt");
    const CliRun noAnswers = runCli(
        "compose -o " + quoted(paper.string()) + " --key " + quoted(key.string()) + " " + kSampleBank + " 1 1 0");
    EXPECT_NE(noAnswers.exitCode, 0);
    EXPECT_NE(noAnswers.err.find("no answer"), std::string::npos) << noAnswers.err;
    EXPECT_FALSE(std::filesystem::exists(paper));
    EXPECT_FALSE(std::filesystem::exists(key));

    // As on a full disk, for root too: files cannot grow past 1 KiB, and the signal is ignored.
    for (const char* name : { "old.doc", "old.docx", "old.pdf" }) {
        SCOPED_TRACE(name);
        const auto old = scratchFile(name);
        std::ofstream(old, std::ios::binary) << "an older paper";
        const std::string command = "sh -c "
            + quoted("trap '' XFSZ; ulimit -f 2; exec " + quoted(TESVORA_CLI) + " compose --seed 1 -o "
                + quoted(old.string()) + " " + kSampleBank + " 1 1 20");
        const int status = std::system(command.c_str());
        EXPECT_NE(status, 0);
        EXPECT_EQ(fileBytes(old), "an older paper");
        std::size_t leftovers = 0;
        for (const auto& entry : std::filesystem::directory_iterator(old.parent_path()))
            leftovers += entry.path().filename().string().find(old.filename().string() + ".") != std::string::npos;
        EXPECT_EQ(leftovers, 0u);
        std::filesystem::remove(old);
    }
}

namespace {

namespace fs = std::filesystem;

// A scratch folder of its own, so that its listing shows any temporary left behind.
struct ScratchFolder {
    ScratchFolder()
        : path(fs::temp_directory_path() / ("tesvora-compose-" + std::to_string(::getpid())))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }

    std::vector<std::string> listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path path;
};

CliRun composeTo(const fs::path& paper, const fs::path& key)
{
    return runCli("compose --seed 3 -o " + quoted(paper.string()) + " --key " + quoted(key.string()) + " " + kSampleBank
        + " 1 1 5");
}

} // namespace

// The command line saves as the window does: a read-only file is refused, and a key that cannot
// be written writes no paper either.
TEST(CliCompose, AFailedSaveWritesNeitherThePaperNorTheKey)
{
    const ScratchFolder folder;
    const fs::path paper = folder.path / "卷.doc", key = folder.path / "答案.txt";
    std::ofstream(paper, std::ios::binary) << "old paper";
    fs::permissions(paper, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const CliRun readOnly = composeTo(paper, key);
    EXPECT_EQ(readOnly.exitCode, 1);
    EXPECT_NE(readOnly.err.find("只读"), std::string::npos) << readOnly.err;
    EXPECT_NE(readOnly.err.find(paper.string()), std::string::npos) << readOnly.err;
    EXPECT_EQ(fileBytes(paper), "old paper");
    EXPECT_EQ(folder.listing(), std::vector<std::string> { "卷.doc" }) << "no key without its paper";

    fs::permissions(paper, fs::perms::owner_write, fs::perm_options::add);
    const CliRun keyFails = composeTo(paper, folder.path / "没有的文件夹" / "答案.txt");
    EXPECT_EQ(keyFails.exitCode, 1);
    EXPECT_NE(keyFails.err.find("文件夹不存在"), std::string::npos) << keyFails.err;
    EXPECT_EQ(fileBytes(paper), "old paper");
    EXPECT_EQ(folder.listing(), std::vector<std::string> { "卷.doc" });
}

// A 0600 paper stays 0600, and a paper reached through a link is written where the link points.
TEST(CliCompose, KeepsPermissionsAndLinks)
{
    const ScratchFolder folder;
    const fs::path paper = folder.path / "卷.doc", link = folder.path / "链.doc", key = folder.path / "答案.txt";
    std::ofstream(paper, std::ios::binary) << "old paper";
    fs::permissions(paper, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("卷.doc", link);
    const CliRun run = composeTo(link, key);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(paper).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(decodeGb18030(fileBytes(paper)).find("正确答案"), std::string::npos);
    EXPECT_EQ(folder.listing(), (std::vector<std::string> { "卷.doc", "答案.txt", "链.doc" }));
}
