#include "LayoutJson.h"

#include "draw/LayoutSummary.h"

#include <nlohmann/json.hpp>

namespace tesvora::cli {

namespace {

void putColumn(nlohmann::ordered_json& columns, const char* key, int column)
{
    if (column > 0)
        columns[key] = bank::columnName(column);
}

nlohmann::ordered_json columnsJson(const bank::QuestionModel& model)
{
    auto columns = nlohmann::ordered_json::object();
    putColumn(columns, "question", model.question);
    if (const auto options = model.optionColumns(); !options.empty()) {
        auto letters = nlohmann::ordered_json::array();
        for (const int column : options)
            letters.push_back(bank::columnName(column));
        columns["options"] = letters;
    } else if (model.optionsCell > 0) {
        columns["options"] = { { "oneCell", bank::columnName(model.optionsCell) } };
    }
    putColumn(columns, "answer", model.answer);
    putColumn(columns, "type", model.type);
    putColumn(columns, "analysis", model.analysis);
    putColumn(columns, "number", model.number);
    putColumn(columns, "score", model.score);
    putColumn(columns, "difficulty", model.difficulty);
    putColumn(columns, "chapter", model.chapter);
    return columns;
}

} // namespace

std::string layoutJson(int sheetNumber, const bank::LayoutReport& report)
{
    const bank::BankLayout& layout = report.layout;
    nlohmann::ordered_json json;
    json["sheet"] = sheetNumber;
    json["headingRow"] = layout.headingRow;
    json["headingRowFound"] = layout.headingRowFound;
    json["mode"] = layout.mode == bank::LayoutMode::Roles ? "roles" : "positions";
    json["columns"] = layout.usable() ? columnsJson(bank::effectiveModel(layout)) : nlohmann::ordered_json::object();
    json["questions"] = report.questions;
    json["summary"] = bank::layoutSummary(report);
    return json.dump(2);
}

} // namespace tesvora::cli
