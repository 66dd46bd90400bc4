/*
 * Turns one sheet's type report into indented JSON: the sheet number and name, the heading row,
 * the total question count, then each type with its question count and the scores seen, written by
 * paper::scoreText. ordered_json keeps insertion order, so "questions" precedes "types" though
 * both are filled by the loop.
 */
#include "TypesJson.h"

#include "PaperText.h"

#include <nlohmann/json.hpp>

namespace tesvora::cli {

std::string typesJson(int sheetNumber, const bank::TypeReport& report)
{
    nlohmann::ordered_json json;
    json["sheet"] = sheetNumber;
    json["sheetName"] = report.sheetName;
    json["headingRow"] = report.layout.headingRow;
    auto types = nlohmann::ordered_json::array();
    std::size_t questions = 0;
    for (const bank::TypeRows& type : report.census.types) {
        auto scores = nlohmann::ordered_json::array();
        for (const int score : type.scoresSeen)
            scores.push_back(paper::scoreText(score));
        types.push_back({ { "type", type.type }, { "count", type.rows.size() }, { "scores", scores } });
        questions += type.rows.size();
    }
    json["questions"] = questions;
    json["types"] = types;
    return json.dump(2);
}

} // namespace tesvora::cli
