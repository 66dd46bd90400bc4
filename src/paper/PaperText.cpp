#include "PaperText.h"

#include <array>

namespace tesvora::paper {

const std::string_view kResetText = "某月某岗位考试题\r\n姓名：___________ 时间：_____________ 得分：____________\r\n";
const std::string_view kPaperTemplate
    = "某月某岗位考试题\r\n姓名：___________ 时间：_____________ 得分：____________\r\n\r\n";

namespace {

constexpr std::array<std::string_view, 10> kDigits = { "", "一", "二", "三", "四", "五", "六", "七", "八", "九" };
constexpr std::string_view kTen = "十";
constexpr std::string_view kSectionComma = "、";

} // namespace

std::string questionStart(std::int32_t number)
{
    return std::to_string(number) + std::string(kNumberEnd);
}

std::string_view questionNumber(std::string_view line)
{
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    if (digits == 0 || line.substr(digits, kNumberEnd.size()) != kNumberEnd)
        return {};
    return line.substr(0, digits);
}

std::string withPaperLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += kLineEnd;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string markedLine(std::string_view marker, std::string_view text)
{
    return std::string(marker) + withPaperLineEnds(text) + std::string(kLineEnd);
}

std::string chineseNumeral(int number)
{
    if (number < 1 || number > 99)
        return std::to_string(number);
    const int tens = number / 10;
    const int ones = number % 10;
    std::string numeral;
    if (tens > 1)
        numeral += kDigits[tens];
    if (tens > 0)
        numeral += kTen;
    return numeral + std::string(kDigits[ones]);
}

std::string sectionHeadingLine(int ordinal, std::string_view title)
{
    return chineseNumeral(ordinal) + std::string(kSectionComma) + std::string(title) + std::string(kLineEnd);
}

bool isSectionHeading(std::string_view line)
{
    for (int ordinal = 1; ordinal <= 99; ++ordinal) {
        const std::string start = chineseNumeral(ordinal) + std::string(kSectionComma);
        if (line.starts_with(start))
            return true;
    }
    return false;
}

std::string scoreText(std::int64_t tenths)
{
    const std::string whole = std::to_string(tenths / 10);
    return tenths % 10 == 0 ? whole : whole + "." + std::to_string(tenths % 10);
}

std::string sectionTitle(std::string_view type, int count, std::optional<int> eachTenths, std::int64_t totalTenths)
{
    const std::string each = eachTenths ? "每题" + scoreText(*eachTenths) + "分" : "每题分值不同";
    return std::string(type) + "（共" + std::to_string(count) + "题，" + each + "，共" + scoreText(totalTenths)
        + "分）";
}

std::string pressTotalLine(int count, std::int64_t totalTenths)
{
    return std::string(kPressTotalStart) + std::to_string(count) + "题，满分" + scoreText(totalTenths) + "分）"
        + std::string(kLineEnd);
}

bool isStructureLine(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos || !questionNumber(line).empty()
        || isSectionHeading(line) || line.starts_with(kAnswerMarker) || line.starts_with(kAnalysisMarker)
        || line.starts_with(kPressTotalStart);
}

} // namespace tesvora::paper
