// The type of one question row as the sheet's columns give it: the type cell, or the answer and options.
#include "draw/OptionText.h"
#include "draw/QuestionTypes.h"

#include <algorithm>

namespace tesvora::bank {

namespace {

// The pieces of `text` between plain and full-width commas, trimmed, blank ones left out.
std::vector<std::string> commaPieces(std::string_view text)
{
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::size_t plain = text.find(',');
        const std::size_t wide = text.find("，");
        const std::size_t end = std::min(plain, wide);
        if (const std::string_view piece = trimmedCell(text.substr(0, end)); !piece.empty())
            pieces.emplace_back(piece);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + (end == plain ? 1 : 3));
    }
    return pieces;
}

std::string_view cellAt(const std::vector<std::string>& cells, int column)
{
    return column >= 1 && std::size_t(column) <= cells.size() ? std::string_view(cells[column - 1]) : "";
}

// The option texts of the question in `cells`, in letter order, as `layout` places them.
std::vector<std::string> optionsOf(const std::vector<std::string>& cells, const BankLayout& layout)
{
    std::vector<std::string> options;
    if (layout.mode == LayoutMode::Positions) {
        for (int column = 4; column <= 11 && column < layout.answerColumn; ++column)
            options.emplace_back(cellAt(cells, column));
        return options;
    }
    if (layout.model.optionsCell > 0) {
        options = splitOptionsCell(cellAt(cells, layout.model.optionsCell));
        // A cell of options without letters ("牛頓,焦耳,瓦特") lists them between commas.
        return options.size() == 1 ? commaPieces(options[0]) : options;
    }
    for (const int column : layout.model.options)
        options.emplace_back(cellAt(cells, column));
    return options;
}

int typeColumn(const BankLayout& layout)
{
    if (layout.mode == LayoutMode::Roles)
        return layout.model.type;
    // The classic template's label, column 2, is its type.
    return layout.answerColumn > 2 ? 2 : 0;
}

} // namespace

std::string questionType(const std::vector<std::string>& cells, const BankLayout& layout)
{
    std::string merged = mergedTypeName(cellAt(cells, typeColumn(layout)));
    if (!merged.empty())
        return merged;
    return typeFromAnswer(cellAt(cells, layout.answerColumn), optionsOf(cells, layout));
}

std::optional<char> trueFalseDigit(const std::vector<std::string>& cells, const BankLayout& layout)
{
    const std::string_view answer = trimmedCell(cellAt(cells, layout.answerColumn));
    if (answer != "0" && answer != "1")
        return std::nullopt;
    const auto options = optionsOf(cells, layout);
    const bool noOptions
        = std::all_of(options.begin(), options.end(), [](const std::string& o) { return trimmedCell(o).empty(); });
    return noOptions ? std::optional(answer[0]) : std::nullopt;
}

int typeColumnsEnd(const BankLayout& layout)
{
    return std::max(layout.answerColumn, layout.model.lastColumn());
}

} // namespace tesvora::bank
