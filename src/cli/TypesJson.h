#pragma once

#include <string>

#include "draw/TypePress.h"

namespace tesvora::cli {

// What `tesvora-cli types` prints for sheet `sheetNumber`: the heading row used, the question count
// and each type with its number of questions and the scores its questions carry, as JSON.
std::string typesJson(int sheetNumber, const bank::TypeReport& report);

} // namespace tesvora::cli
