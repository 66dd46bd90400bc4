#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/BankLayout.h"

// What kind of question a bank row holds, so a paper can be drawn type by type.
namespace tesvora::bank {

// The type of a question whose type cannot be told.
inline constexpr std::string_view kOtherType = "其他";

// The name a type cell stands for, white space and enclosing quotes or brackets dropped: the
// spellings of one type merged (单选/单选题/单项选择题/SC → 单选题, 多选/多选题/多项选择题 → 多选题,
// 判断/判断题/是非题 → 判断题, 填空/填空题 → 填空题, 简答/简答题/问答题 → 简答题), any other spelling
// as written. "" for a blank cell and for a bare number, a code that only the bank's maker can read.
std::string mergedTypeName(std::string_view cell);

// Whether the options with text (element i is option A + i) are exactly two and read true and
// false or yes and no ("A. 正确" and "B、错误", 对 and 错, 是 and 否): a true-or-false question.
bool onlyTrueFalseOptions(const std::vector<std::string>& options);

// The type an answer tells: one letter A–H → 单选题 (判断题 when the question's only two options read
// as true and false), two or more letters → 多选题, 对/错/√/×/正确/错误/T/F → 判断题 (F is a letter
// when the question has six options or more), anything else, a blank answer included → 其他.
// Separators between letters, enclosing quotes or brackets ("[\"A\"]", "A,C") and an option's
// text after its letter ("B、北京") are looked through. An answer that is an option's number ("3" of
// four options) or the whole text of one option also tells 单选题. `options` are the question's
// option texts.
std::string typeFromAnswer(std::string_view answer, const std::vector<std::string>& options);

// The type of the question in `cells` (element 0 is column 1) under `layout`: its type cell merged,
// or, when the sheet has no type column or that cell is blank or a number, told from its answer.
std::string questionType(const std::vector<std::string>& cells, const BankLayout& layout);

// The digit a question in `cells` is answered with when it is "1" or "0" and the question has no
// option text: banks that write true and false as 1 and 0 (see countTypes); nothing otherwise.
std::optional<char> trueFalseDigit(const std::vector<std::string>& cells, const BankLayout& layout);

// The last column questionType and the question's score read under `layout`.
int typeColumnsEnd(const BankLayout& layout);

} // namespace tesvora::bank
