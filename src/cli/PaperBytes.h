#pragma once

#include "ComposeCommand.h"
#include "PageLayout.h"
#include "WrittenDocument.h"

#include <tl/expected.hpp>

#include <string>

namespace tesvora::cli {

// A file's bytes, or the reason they cannot be made.
using Bytes = tl::expected<std::string, std::string>;

// The pages --page and --binding-line ask for: A4 portrait without the binding line by default.
paper::PageSetup pageSetup(const ComposeOptions& options);

// The bytes of `document` in the format `fileName`'s extension names, on the pages of `options`:
// Word, PDF (made by the PDF module: refused when it cannot be loaded), or for "" and any other
// name the text in GB18030, or UTF-8 with --utf8.
Bytes fileBytes(const paper::WrittenDocument& document, const std::string& fileName, const ComposeOptions& options);

} // namespace tesvora::cli
