#pragma once

#include <string>
#include <string_view>

// How the versions of one paper (A卷, B卷…) are told apart: in the title line and in file names.
namespace tesvora::paper {

// The letter of 0-based `version`: 0 → 'A'.
inline char versionLetter(int version)
{
    return char('A' + version);
}

// `paper` with "（A卷）" (the letter of `version`) at the end of its first line, its title; a mark
// of another version already there is replaced. "" stays "".
std::string withVersionTitle(std::string_view paper, int version);

// `path` with the letter of `version` before the extension of its file name: "考试题.docx" →
// "考试题A.docx", "/a.b/卷" → "/a.b/卷A"; a name that starts with its only dot keeps it in front.
std::string versionFileName(std::string_view path, int version);

// The part of `paper` above its first question or section heading (the title and the name line);
// the whole paper when it holds neither.
std::string_view paperHead(std::string_view paper);

} // namespace tesvora::paper
