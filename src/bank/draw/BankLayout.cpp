#include "draw/BankLayout.h"

#include "draw/HeadingWords.h"
#include "draw/OptionText.h"
#include "draw/QuestionText.h"

#include <algorithm>

namespace tesvora::bank {

namespace {

// How many question rows are looked at to tell a type column from a topic column.
constexpr int kTypeSampleRows = 30;
// Bytes of a sampled cell looked at: far more than a question with its options or a type takes, and a
// bound on the work of judging a sheet whose cells each hold a megabyte.
constexpr std::size_t kSampleCellBytes = std::size_t(64) << 10;

std::string_view sampled(const std::string& cell)
{
    return std::string_view(cell).substr(0, kSampleCellBytes);
}

std::vector<ColumnRole> rolesOf(const std::vector<std::string>& headings)
{
    std::vector<ColumnRole> roles;
    roles.reserve(headings.size());
    for (const std::string& heading : headings)
        roles.push_back(roleOfHeading(heading));
    return roles;
}

bool hasRole(const std::vector<ColumnRole>& roles, Role role)
{
    return std::any_of(roles.begin(), roles.end(), [&](const ColumnRole& r) { return r.role == role; });
}

bool namesAnswer(const std::vector<std::string>& headings)
{
    return hasRole(rolesOf(headings), Role::Answer);
}

// The texts of `row` cut just past the longest heading, which is enough to judge each cell as a
// heading: the search keeps no copy of the long cells a hostile file may fill its top rows with.
Expected<std::vector<std::string>> headingsToJudge(const Sheet& sheet, int row, int lastCol)
{
    std::vector<std::string> texts;
    for (int col = 1; col <= lastCol; ++col) {
        const auto text = sheet.cell(row, col);
        if (!text)
            return tl::unexpected(text.error());
        texts.push_back(text->substr(0, kMaxHeadingCellBytes + 1));
    }
    return texts;
}

// The first of the top rows whose headings name an answer and a question, failing that the first
// naming an answer; 0 when none does.
Expected<int> searchHeadingRow(const Sheet& sheet, int lastCol)
{
    int answerOnly = 0;
    const int lastRow = std::min(sheet.usedRange().lastRow, kHeadingSearchRows);
    for (int row = 1; row <= lastRow; ++row) {
        const auto headings = headingsToJudge(sheet, row, lastCol);
        if (!headings)
            return tl::unexpected(headings.error());
        const auto roles = rolesOf(*headings);
        if (hasRole(roles, Role::Answer) && hasRole(roles, Role::Question))
            return row;
        if (answerOnly == 0 && hasRole(roles, Role::Answer))
            answerOnly = row;
    }
    return answerOnly;
}

std::string_view heading(const BankLayout& layout, int column)
{
    return column >= 1 && std::size_t(column) <= layout.headings.size() ? trimmedCell(layout.headings[column - 1])
                                                                        : std::string_view {};
}

// A bank shaped as the classic template (number, label, question in column 3) keeps its label in
// column 2 whatever that column's heading says.
void keepTemplateLabel(BankLayout& layout)
{
    if (layout.model.type != 0 || layout.model.question != 3 || layout.roles.size() < 2)
        return;
    if (layout.roles[1].role == Role::Unused && !heading(layout, 2).empty())
        layout.roles[1] = { Role::Type };
}

// A column headed as the type whose cells mostly read as topics is the chapter instead.
Expected<void> checkTypeColumn(const Sheet& sheet, BankLayout& layout)
{
    const int column = layout.model.type;
    if (column == 0)
        return {};
    const auto rows = possibleQuestionRows(sheet, layout);
    if (!rows)
        return tl::unexpected(rows.error());
    int seen = 0;
    int typeLike = 0;
    for (std::size_t i = 0; i < rows->size() && seen < kTypeSampleRows; ++i) {
        const auto question = isQuestionRow(sheet, layout, (*rows)[i]);
        const auto text = sheet.cell((*rows)[i], column);
        if (!question || !text)
            return tl::unexpected(!question ? question.error() : text.error());
        if (!*question || trimmedCell(*text).empty())
            continue;
        ++seen;
        typeLike += looksLikeQuestionType(sampled(*text)) ? 1 : 0;
    }
    if (seen > 0 && typeLike * 2 < seen)
        layout.roles[column - 1] = layout.model.chapter == 0 ? ColumnRole { Role::Chapter } : ColumnRole {};
    return {};
}

// Marks options written inside the question cells, when most of the first question rows have them.
Expected<void> checkOptionsInQuestion(const Sheet& sheet, BankLayout& layout)
{
    if (!layout.model.optionColumns().empty() || layout.model.optionsCell != 0)
        return {};
    const auto rows = possibleQuestionRows(sheet, layout);
    if (!rows)
        return tl::unexpected(rows.error());
    int seen = 0;
    int withOptions = 0;
    for (std::size_t i = 0; i < rows->size() && seen < kTypeSampleRows; ++i) {
        const auto question = isQuestionRow(sheet, layout, (*rows)[i]);
        const auto text = sheet.cell((*rows)[i], layout.model.question);
        if (!question || !text)
            return tl::unexpected(!question ? question.error() : text.error());
        if (!*question)
            continue;
        ++seen;
        withOptions += splitOptionsCell(sampled(*text)).size() >= 2 ? 1 : 0;
    }
    if (seen > 0 && withOptions * 2 > seen) {
        layout.optionsInQuestion = true;
        layout.model.optionsCell = layout.model.question;
    }
    return {};
}

void applyRoles(BankLayout& layout, std::vector<ColumnRole> roles)
{
    layout.roles = std::move(roles);
    layout.model = QuestionModel::fromRoles(layout.roles);
}

// Settles the roles the heading row names and the mode they allow.
Expected<void> rolesFromHeadings(const Sheet& sheet, BankLayout& layout)
{
    applyRoles(layout, rolesOf(layout.headings));
    if (!layout.model.byRoles()) {
        layout.mode = LayoutMode::Positions;
        layout.answerColumn = findAnswerColumn(layout.headings);
        return {};
    }
    layout.mode = LayoutMode::Roles;
    layout.answerColumn = layout.model.answer;
    keepTemplateLabel(layout);
    applyRoles(layout, layout.roles);
    if (auto checked = checkTypeColumn(sheet, layout); !checked)
        return checked;
    applyRoles(layout, layout.roles);
    return checkOptionsInQuestion(sheet, layout);
}

} // namespace

Expected<BankLayout> recogniseLayout(const Sheet& sheet, const LayoutChoice& choice)
{
    const int lastCol = sheet.usedRange().lastCol;
    BankLayout layout;
    layout.headingRow = choice.headingRow;
    auto headings = sheet.readRow(choice.headingRow, lastCol);
    if (!headings)
        return tl::unexpected(headings.error());
    layout.headings = std::move(*headings);
    if (choice.roles) {
        layout.mode = LayoutMode::Roles;
        applyRoles(layout, *choice.roles);
        layout.answerColumn = layout.model.answer;
        return layout;
    }
    if (!namesAnswer(layout.headings)) {
        const auto found = searchHeadingRow(sheet, lastCol);
        if (!found)
            return tl::unexpected(found.error());
        if (*found > 0 && choice.mayFindHeadingRow) {
            auto foundHeadings = sheet.readRow(*found, lastCol);
            if (!foundHeadings)
                return tl::unexpected(foundHeadings.error());
            layout.headingRow = *found;
            layout.headingRowFound = true;
            layout.headings = std::move(*foundHeadings);
        } else {
            layout.answerRowElsewhere = *found;
        }
    }
    if (auto settled = rolesFromHeadings(sheet, layout); !settled)
        return tl::unexpected(settled.error());
    return layout;
}

Expected<bool> isQuestionRow(const Sheet& sheet, const BankLayout& layout, int row)
{
    if (layout.mode == LayoutMode::Positions) {
        for (int column = 2; column <= layout.answerColumn; ++column) {
            const auto text = sheet.cell(row, column);
            if (!text || !text->empty())
                return text ? Expected<bool>(true) : tl::unexpected(text.error());
        }
        return false;
    }
    const auto question = sheet.cell(row, layout.model.question);
    const auto answer = sheet.cell(row, layout.model.answer);
    if (!question || !answer)
        return tl::unexpected(!question ? question.error() : answer.error());
    const std::string_view q = trimmedCell(*question);
    const std::string_view a = trimmedCell(*answer);
    if (q.empty() || a.empty())
        return false;
    // A heading row repeated further down (as every page of a printed bank has it) is no question,
    // nor is the heading row of another block laid out otherwise ("题干内容" over "选项B").
    if (layout.headingRow == 0)
        return true;
    if (q == heading(layout, layout.model.question) && a == heading(layout, layout.model.answer))
        return false;
    // The short answer cell first: most rows are settled without folding their long question.
    return !(roleOfHeading(a).role != Role::Unused && roleOfHeading(q).role == Role::Question);
}

Expected<std::vector<int>> possibleQuestionRows(const Sheet& sheet, const BankLayout& layout)
{
    if (!layout.usable())
        return std::vector<int> {};
    const int lastCol
        = layout.mode == LayoutMode::Roles ? std::min(layout.model.question, layout.model.answer) : layout.answerColumn;
    return sheet.rowsWithContent(std::max(layout.headingRow, 0) + 1, sheet.usedRange().lastRow, lastCol);
}

Expected<int> countQuestions(const Sheet& sheet, const BankLayout& layout)
{
    const auto rows = possibleQuestionRows(sheet, layout);
    if (!rows)
        return tl::unexpected(rows.error());
    int count = 0;
    for (const int row : *rows) {
        const auto question = isQuestionRow(sheet, layout, row);
        if (!question)
            return tl::unexpected(question.error());
        count += *question ? 1 : 0;
    }
    return count;
}

} // namespace tesvora::bank
