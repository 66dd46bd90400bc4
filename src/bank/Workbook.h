#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ReadError.h"
#include "Sheet.h"

namespace tesvora::bank {

// An open workbook file. It lives only while it is used: nothing is held open
// between uses and nothing is ever written back.
class Workbook {
public:
    virtual ~Workbook() = default;

    // Sheet names in tab order, UTF-8.
    virtual const std::vector<std::string>& sheetNames() const = 0;

    // Sheet `index` (0-based, tab order), read in full on first use; a damaged sheet gives an error.
    virtual Expected<std::unique_ptr<Sheet>> loadSheet(int index) = 0;
};

} // namespace tesvora::bank
