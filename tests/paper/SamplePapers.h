#pragma once

// Papers every writer is tried on, each built from its lines so that the lines themselves are
// what an independent reader must give back.

#include <ostream>
#include <string>
#include <vector>

namespace tesvora::testing {

struct SamplePaper {
    std::string name;
    std::vector<std::string> lines;

    // The paper as the window hands it over: every line ended by CR LF.
    std::string text() const
    {
        std::string joined;
        for (const std::string& line : lines)
            joined += line + "\r\n";
        return joined;
    }
};

// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const SamplePaper& paper, std::ostream* out)
{
    *out << paper.name;
}

inline const std::string kTitleLine = "某月某岗位考试题";
inline const std::string kNameLine = "姓名：___________ 时间：_____________ 得分：____________";

inline std::vector<std::string> questionLines(int number)
{
    const std::string n = std::to_string(number);
    return { n + "：【单选】第" + n + "题：发现火灾应当首先做什么？", "A、报警", "B、逃离", "C、观望", "D、拍照",
        "正确答案：A" };
}

inline SamplePaper longPaper(int questions)
{
    SamplePaper paper { "LongPaper", { kTitleLine, kNameLine, "" } };
    for (int i = 1; i <= questions; ++i) {
        const std::vector<std::string> lines = questionLines(i);
        paper.lines.insert(paper.lines.end(), lines.begin(), lines.end());
    }
    return paper;
}

inline std::vector<SamplePaper> samplePapers()
{
    return {
        { "StartTemplateOnly", { kTitleLine, kNameLine, "" } },
        { "FewQuestions",
            { kTitleLine, kNameLine, "", "1：【单选】灭火器的压力表指针在绿区表示？", "A、正常", "B、欠压",
                "正确答案：A", "2：【多选】哪些是安全出口标志的颜色？", "A、绿色", "B、白色", "C、红色", "正确答案：AB",
                "3：【判断】电器着火可以用水扑救。", "正确答案：错" } },
        longPaper(60),
        { "EmbeddedLineBreak",
            { kTitleLine, kNameLine, "", "1：【填空】请在下面两行写出", "  报警电话与急救电话：", "\t____ 与 ____",
                "正确答案：119；120" } },
        { "OutsideGbk", { kTitleLine, kNameLine, "", "1：【单选】“한국어”与“€”的读法？", "正确答案：B" } },
        { "LatinAndMarkup", { "Safety Test <2024> & \"Q&A\"", kNameLine, "1: x < y && y > z?", "Answer: 'yes'" } },
    };
}

} // namespace tesvora::testing
