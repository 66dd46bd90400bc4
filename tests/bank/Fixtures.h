#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Sheet.h"

// Workbooks saved by real spreadsheet programs, under tests/fixtures.
inline const std::filesystem::path kFixtureDir = TESVORA_FIXTURES;

// The whole content of fixture `name`; "" when it cannot be read.
inline std::string fixture(const std::string& name)
{
    std::ifstream in(kFixtureDir / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Cell (row, col) of `sheet`, or "<damaged: detail>" so a damaged read fails any comparison with its reason.
inline std::string textAt(const tesvora::bank::Sheet& sheet, int row, int col)
{
    auto text = sheet.cell(row, col);
    return text ? *text : "<damaged: " + text.error().detail + ">";
}
