#include "draw/SectionRequests.h"

#include "PaperText.h"
#include "draw/OptionText.h"
#include "draw/QuestionTypes.h"
#include "draw/Scores.h"

#include <array>

namespace tesvora::bank {

namespace {

constexpr std::array<std::string_view, 2> kCommas = { ",", "，" };
constexpr std::array<std::string_view, 4> kTimes = { "x", "X", "×", "*" };
// More than any sheet can hold, so a longer count is refused before it overflows.
constexpr std::size_t kMaxCountDigits = 7;

// The parts of `setting` between its commas.
std::vector<std::string_view> parts(std::string_view setting)
{
    std::vector<std::string_view> pieces;
    for (std::size_t from = 0;;) {
        std::size_t at = std::string_view::npos;
        std::size_t width = 0;
        for (std::string_view comma : kCommas) {
            const std::size_t found = setting.find(comma, from);
            if (found < at) {
                at = found;
                width = comma.size();
            }
        }
        pieces.push_back(setting.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos)
            return pieces;
        from = at + width;
    }
}

std::optional<int> parseCount(std::string_view text)
{
    if (text.empty() || text.size() > kMaxCountDigits || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int count = 0;
    for (const char c : text)
        count = count * 10 + (c - '0');
    return count;
}

// One part, "单选题=10x2"; nothing with the reason in `error`.
std::optional<SectionRequest> parsePart(std::string_view part, std::string& error)
{
    const std::string quotedPart = "“" + std::string(part) + "”";
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) {
        error = quotedPart + "：要写成 题型=题数x每题分值，如 单选题=10x2";
        return std::nullopt;
    }
    SectionRequest request { mergedTypeName(part.substr(0, equals)), 0, std::nullopt };
    if (request.type.empty()) {
        error = quotedPart + "：没有写题型";
        return std::nullopt;
    }
    std::string_view amounts = trimmedCell(part.substr(equals + 1));
    std::size_t times = std::string_view::npos;
    std::size_t width = 0;
    for (std::string_view sign : kTimes) {
        if (const std::size_t found = amounts.find(sign); found < times) {
            times = found;
            width = sign.size();
        }
    }
    const auto count = parseCount(trimmedCell(amounts.substr(0, times)));
    if (!count) {
        error = quotedPart + "：题数“" + std::string(trimmedCell(amounts.substr(0, times))) + "”不是整数";
        return std::nullopt;
    }
    request.count = *count;
    if (times == std::string_view::npos)
        return request;
    const std::string_view score = trimmedCell(amounts.substr(times + width));
    request.score = parseScore(score);
    if (!request.score) {
        error = quotedPart + "：分值“" + std::string(score) + "”不是大于 0、最多一位小数的数";
        return std::nullopt;
    }
    return request;
}

} // namespace

std::optional<std::vector<SectionRequest>> parseSectionRequests(std::string_view setting, std::string& error)
{
    if (trimmedCell(setting).empty()) {
        error = "没有写要抽的题型，如 单选题=10x2,多选题=5x4";
        return std::nullopt;
    }
    std::vector<SectionRequest> requests;
    for (std::string_view part : parts(setting)) {
        auto request = parsePart(trimmedCell(part), error);
        if (!request)
            return std::nullopt;
        requests.push_back(std::move(*request));
    }
    return requests;
}

std::string sectionRequestsText(const std::vector<SectionRequest>& requests)
{
    std::string text;
    for (const SectionRequest& request : requests) {
        if (request.count == 0)
            continue;
        text += (text.empty() ? "" : ",") + request.type + "=" + std::to_string(request.count);
        if (request.score)
            text += "x" + paper::scoreText(*request.score);
    }
    return text;
}

} // namespace tesvora::bank
