#pragma once

#include <string>
#include <string_view>

#include "draw/ColumnRoles.h"

namespace tesvora::bank {

// Bytes of the longest cell read as a heading: room for spaces and a bracketed note around a heading's
// 60 bytes. A longer cell in a heading row is a note.
inline constexpr std::size_t kMaxHeadingCellBytes = 512;

// A heading as it is compared: full-width forms folded to ASCII, Latin letters in lower case,
// spaces, underscores and hyphens removed, a leading "*" (a required-field mark) dropped, and a
// trailing colon, dot, "、" or bracketed note dropped ("*正确答案(只能输入ABCD)：" → "正确答案");
// a heading that is only a bracketed word keeps the word ("(A)" → "a"). "" for a blank heading.
std::string normalizedHeading(std::string_view heading);

// The role a heading names as real question banks write it ("答案", "*题干", "选项A", "A选项",
// "选项1（A）", "OptionA", "qA", "Answer(1代表正确)"); Role::Unused for a heading it does not know,
// for a blank one, for an examinee's answers ("用户答案", "考生作答") and for a note: a cell over
// kMaxHeadingCellBytes, or one whose short form is over 60 bytes.
ColumnRole roleOfHeading(std::string_view heading);

// Whether `cell` reads like a question type ("单选题", "判断", "多项选择题", "SC", "1") rather than
// a topic: it names a kind of question, or it is a short code of at most three ASCII characters.
bool looksLikeQuestionType(std::string_view cell);

} // namespace tesvora::bank
