#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The paper's text rules in one place: how a question, its answer and its analysis are written,
// so that the press that writes them and the answer removal and key that read them agree.
namespace tesvora::paper {

// Heading of a new paper: title line and the name/time/score line, each ended by CR LF.
extern const std::string_view kResetText;

// What the paper box holds at start-up: the heading and one empty line.
extern const std::string_view kPaperTemplate;

// The title of every message the program shows.
inline constexpr std::string_view kMessageTitle = "信息：";

// Ends every line the program writes into the paper.
inline constexpr std::string_view kLineEnd = "\r\n";

// Follows a question's number at the start of its first line.
inline constexpr std::string_view kNumberEnd = "：";

// Opens every answer line of a question ("正确答案：" + answer + CR LF).
inline constexpr std::string_view kAnswerMarker = "正确答案：";

// Opens the line with a question's analysis, which follows its answer line.
inline constexpr std::string_view kAnalysisMarker = "解析：";

// The start of a question's first line: `number` in decimal and kNumberEnd ("12：").
std::string questionStart(std::int32_t number);

// The number `line` starts with when it opens a question: ASCII digits right at its start followed
// by kNumberEnd; "" for any other line ("2:x", " 3：x", "第3：x").
std::string_view questionNumber(std::string_view line);

// `text` with every line break in it (LF, CR or CR LF) written as kLineEnd.
std::string withPaperLineEnds(std::string_view text);

// A whole line of the paper: `marker`, `text` with its breaks as kLineEnd, then kLineEnd.
std::string markedLine(std::string_view marker, std::string_view text);

// The Chinese ordinal numeral of a section: 1 → "一", 10 → "十", 11 → "十一", 20 → "二十", 99 → "九十九";
// the decimal digits for 0, negatives and from 100 on.
std::string chineseNumeral(int number);

// A section heading line: the numeral of `ordinal`, "、", `title`, then kLineEnd ("一、单选题（…）").
std::string sectionHeadingLine(int ordinal, std::string_view title);

// Whether `line` (without its end) is a section heading: a Chinese numeral of 一 to 九十九 then "、".
bool isSectionHeading(std::string_view line);

// Opens the line that closes a press of several sections ("（本次共25题，满分50分）").
inline constexpr std::string_view kPressTotalStart = "（本次共";

// A score kept in tenths of a point as the paper writes it: 20 → "2", 5 → "0.5", 25 → "2.5".
std::string scoreText(std::int64_t tenths);

// The title of a section of `count` questions of `type`, each worth `eachTenths` or, when nothing,
// each its own score, together `totalTenths`: "单选题（共10题，每题2分，共20分）",
// "单选题（共3题，每题分值不同，共4.5分）".
std::string sectionTitle(std::string_view type, int count, std::optional<int> eachTenths, std::int64_t totalTenths);

// The line that closes a press of sections: "（本次共25题，满分50分）" and kLineEnd.
std::string pressTotalLine(int count, std::int64_t totalTenths);

// Whether `line` (without its end) is one the paper's structure gives rather than the text of an
// answer or analysis running on: blank, a question's first line, a section heading, an answer
// line, an analysis line or a press total.
bool isStructureLine(std::string_view line);

} // namespace tesvora::paper
