#include "draw/ColumnRoles.h"

#include <array>
#include <utility>

namespace tesvora::bank {

namespace {

constexpr int kMaxColumn = 16384; // XFD, the widest sheet any reader gives

struct NamedRole {
    std::string_view key; // as the command line names it
    Role role;
    std::string_view label; // as the column settings list it
};

constexpr std::array<NamedRole, 10> kNamedRoles = { {
    { "number", Role::Number, "序号" },
    { "type", Role::Type, "题型" },
    { "question", Role::Question, "题干" },
    { "optionsCell", Role::OptionsCell, "选项（一格）" },
    { "answer", Role::Answer, "答案" },
    { "analysis", Role::Analysis, "解析" },
    { "score", Role::Score, "分值" },
    { "difficulty", Role::Difficulty, "难度" },
    { "chapter", Role::Chapter, "章节" },
    { "options", Role::Option, "选项" },
} };

// Columns `first`..`last` of a "C" or "E-J" range; nothing when malformed or backwards.
std::optional<std::pair<int, int>> columnRange(std::string_view text)
{
    const std::size_t dash = text.find('-');
    const auto first = columnNumber(text.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : columnNumber(text.substr(dash + 1));
    if (!first || !last || *last < *first)
        return std::nullopt;
    return std::pair { *first, *last };
}

// Gives `role` to `column` of `roles`, growing it; false when another role has it already.
bool claim(std::vector<ColumnRole>& roles, int column, ColumnRole role)
{
    if (roles.size() < std::size_t(column))
        roles.resize(std::size_t(column));
    if (roles[column - 1].role != Role::Unused)
        return false;
    roles[column - 1] = role;
    return true;
}

// Applies one "key=range" part of a setting; a sentence when it cannot be applied.
std::string applyPart(std::string_view part, std::vector<ColumnRole>& roles)
{
    const std::size_t equals = part.find('=');
    const std::string_view key = part.substr(0, equals);
    const NamedRole* named = nullptr;
    for (const NamedRole& candidate : kNamedRoles)
        named = candidate.key == key ? &candidate : named;
    if (named == nullptr || equals == std::string_view::npos)
        return "unknown role in \"" + std::string(part) + "\"";
    const auto range = columnRange(part.substr(equals + 1));
    const bool several = named->role == Role::Option;
    if (!range || (!several && range->first != range->second) || range->second - range->first >= kMaxOptions)
        return "bad column or range in \"" + std::string(part) + "\"";
    for (int column = range->first; column <= range->second; ++column) {
        if (!claim(roles, column, { named->role, several ? column - range->first : 0 }))
            return "column " + columnName(column) + " is given two roles";
    }
    return {};
}

} // namespace

std::string roleLabel(ColumnRole role)
{
    if (role.role == Role::Option)
        return "选项" + std::string(1, optionLetter(role.option));
    for (const NamedRole& named : kNamedRoles) {
        if (named.role == role.role)
            return std::string(named.label);
    }
    return "不用";
}

std::vector<ColumnRole> roleChoices()
{
    std::vector<ColumnRole> choices = { { Role::Unused }, { Role::Number }, { Role::Type }, { Role::Question } };
    for (int option = 0; option < kMaxOptions; ++option)
        choices.push_back({ Role::Option, option });
    for (Role role : { Role::OptionsCell, Role::Answer, Role::Analysis, Role::Score, Role::Difficulty, Role::Chapter })
        choices.push_back({ role });
    return choices;
}

std::string columnName(int column)
{
    std::string name;
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), char('A' + (column - 1) % 26));
    return name;
}

std::optional<int> columnNumber(std::string_view name)
{
    int column = 0;
    for (const char c : name) {
        const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z')
            return std::nullopt;
        column = column * 26 + (upper - 'A' + 1);
        if (column > kMaxColumn)
            return std::nullopt;
    }
    return name.empty() ? std::nullopt : std::optional<int>(column);
}

std::optional<std::vector<ColumnRole>> parseColumnRoles(std::string_view setting, std::string& error)
{
    std::vector<ColumnRole> roles;
    while (!setting.empty()) {
        const std::size_t comma = setting.find(',');
        const std::string_view part = setting.substr(0, comma);
        setting = comma == std::string_view::npos ? std::string_view {} : setting.substr(comma + 1);
        if (part.empty())
            continue;
        error = applyPart(part, roles);
        if (!error.empty())
            return std::nullopt;
    }
    return roles;
}

} // namespace tesvora::bank
