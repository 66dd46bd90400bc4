#pragma once

#include "PageLayout.h"
#include "WrittenDocument.h"

#include <tl/expected.hpp>

#include <string>

namespace tesvora::cli {

// The PDF of `document` on pages of `setup`, made by the PDF module beside this executable, which
// is loaded at the first call so that no other command pays for Qt. The reason, naming the module,
// when it is missing or cannot be loaded, or when it cannot make the PDF. Throws std::bad_alloc
// when memory runs out on either side.
tl::expected<std::string, std::string> modulePdfBytes(
    const paper::WrittenDocument& document, const paper::PageSetup& setup);

} // namespace tesvora::cli
