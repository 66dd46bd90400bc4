#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesvora::bank {

// How many option columns a question can have: A to J, as the widest real banks lay them out.
inline constexpr int kMaxOptions = 10;

// What a column of a question bank holds.
enum class Role {
    Unused,
    Number, // 序号: counted, never copied
    Type, // 题型: shown as 【type】 before the question
    Question, // 题干
    Option, // one option; ColumnRole::option says which letter
    OptionsCell, // every option of a question in one cell
    Answer,
    Analysis, // 解析
    Score, // 分值
    Difficulty, // 难度
    Chapter, // 章节, 知识点, 分类
};

// The role of one column; `option` is the 0-based letter (0 = A) when role is Role::Option.
struct ColumnRole {
    Role role = Role::Unused;
    int option = 0;
    bool operator==(const ColumnRole&) const = default;
};

// The letter of 0-based option `index`: 0 → 'A'.
inline char optionLetter(int index)
{
    return char('A' + index);
}

// The name a role has in the column settings' choice list ("题干", "选项C", "选项（一格）", "不用").
std::string roleLabel(ColumnRole role);

// Every choice the column settings offer, in the order they are listed: 不用, 序号, 题型, 题干,
// 选项A..选项J, 选项（一格）, 答案, 解析, 分值, 难度, 章节.
std::vector<ColumnRole> roleChoices();

// The spreadsheet name of 1-based column `column`: 1 → "A", 27 → "AA"; "" for 0 and below.
std::string columnName(int column);

// The 1-based column a spreadsheet name stands for, letters in either case ("c" → 3, "AA" → 27);
// nothing for an empty text, any other character or a column past XFD.
std::optional<int> columnNumber(std::string_view name);

// The roles a "--columns" setting gives, e.g. "question=C,answer=D,options=E-J,type=B,analysis=K,
// optionsCell=E" (also number, score, difficulty, chapter): element c - 1 is column c, Unused where
// nothing is said. A sentence naming the first bad part when a role or column is unknown, a range
// runs backwards or holds more than kMaxOptions columns, or two roles claim one column.
std::optional<std::vector<ColumnRole>> parseColumnRoles(std::string_view setting, std::string& error);

} // namespace tesvora::bank
