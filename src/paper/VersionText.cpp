#include "VersionText.h"

#include "PaperText.h"

#include <algorithm>

namespace tesvora::paper {

namespace {

constexpr std::string_view kMarkStart = "（";
constexpr std::string_view kMarkEnd = "卷）";

std::string versionMark(int version)
{
    return std::string(kMarkStart) + versionLetter(version) + std::string(kMarkEnd);
}

// `title` without a version mark at its end.
std::string_view withoutMark(std::string_view title)
{
    const std::size_t markSize = kMarkStart.size() + 1 + kMarkEnd.size();
    if (title.size() < markSize || !title.ends_with(kMarkEnd))
        return title;
    const std::string_view mark = title.substr(title.size() - markSize);
    const char letter = mark[kMarkStart.size()];
    return mark.starts_with(kMarkStart) && letter >= 'A' && letter <= 'Z' ? title.substr(0, title.size() - markSize)
                                                                          : title;
}

} // namespace

std::string withVersionTitle(std::string_view paper, int version)
{
    if (paper.empty())
        return {};
    const std::size_t end = std::min(paper.find_first_of("\r\n"), paper.size());
    return std::string(withoutMark(paper.substr(0, end))) + versionMark(version) + std::string(paper.substr(end));
}

std::string versionFileName(std::string_view path, int version)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot <= nameStart)
        dot = path.size();
    return std::string(path.substr(0, dot)) + versionLetter(version) + std::string(path.substr(dot));
}

std::string_view paperHead(std::string_view paper)
{
    for (std::size_t start = 0; start < paper.size();) {
        const std::size_t end = std::min(paper.find_first_of("\r\n", start), paper.size());
        const std::string_view line = paper.substr(start, end - start);
        if (!questionNumber(line).empty() || isSectionHeading(line))
            return paper.substr(0, start);
        start = end + (paper.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return paper;
}

} // namespace tesvora::paper
