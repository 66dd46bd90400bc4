#include "draw/LayoutSummary.h"

#include <algorithm>

namespace tesvora::bank {

namespace {

// The classic template's last option column.
constexpr int kLastTemplateOption = 11;

std::string part(const char* role, int column)
{
    return column > 0 ? std::string("，") + role + " " + columnName(column) + "列" : std::string {};
}

std::string headingPart(const BankLayout& layout)
{
    if (layout.headingRow == 0)
        return "无表头（按列设置）";
    return "第" + std::to_string(layout.headingRow) + "行为表头" + (layout.headingRowFound ? "（自动找到）" : "");
}

} // namespace

QuestionModel effectiveModel(const BankLayout& layout)
{
    if (layout.mode == LayoutMode::Roles)
        return layout.model;
    QuestionModel model;
    model.answer = layout.answerColumn;
    model.number = layout.answerColumn > 1 ? 1 : 0;
    model.type = layout.answerColumn > 2 ? 2 : 0;
    model.question = layout.answerColumn > 3 ? 3 : 0;
    for (int column = 4; column < std::min(layout.answerColumn, kLastTemplateOption + 1); ++column)
        model.options[column - 4] = column;
    return model;
}

std::string columnList(const std::vector<int>& columns)
{
    if (columns.empty())
        return {};
    const bool run = columns.back() - columns.front() + 1 == int(columns.size());
    if (run && columns.size() > 1)
        return columnName(columns.front()) + "–" + columnName(columns.back());
    std::string list;
    for (const int column : columns)
        list += (list.empty() ? "" : "、") + columnName(column);
    return list;
}

std::string layoutSummary(const LayoutReport& report)
{
    const BankLayout& layout = report.layout;
    if (!layout.usable()) {
        if (layout.mode == LayoutMode::Roles)
            return "列设置中缺少题干列或答案列，不能抽题。请按“列设置…”补上。";
        return headingPart(layout) + "：没有找到答案列，不能抽题。请检查“表头所在行”，或按“列设置…”指出各列。";
    }
    const QuestionModel model = effectiveModel(layout);
    std::string text
        = headingPart(layout) + "：" + (model.question > 0 ? "题干 " + columnName(model.question) + "列" : "无题干列");
    if (const auto options = model.optionColumns(); !options.empty())
        text += "，选项 " + columnList(options) + "列";
    if (layout.optionsInQuestion)
        text += "，选项写在题干中";
    else if (model.optionsCell > 0)
        text += "，选项 " + columnName(model.optionsCell) + "列（一格）";
    text += part("答案", model.answer) + part("题型", model.type) + part("解析", model.analysis);
    if (layout.mode == LayoutMode::Positions)
        text += "（按列的位置）";
    return text + "；可抽 " + std::to_string(report.questions) + " 题";
}

} // namespace tesvora::bank
