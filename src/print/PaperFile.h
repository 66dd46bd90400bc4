#pragma once

#include "PaperFormat.h"

#include <QByteArray>
#include <QString>

#include <tl/expected.hpp>

#include <string_view>

namespace tesvora::print {

// The bytes of a file holding `text` (UTF-8, any line ends) in `format`: the text in GB18030, a
// Word document or a PDF document (which needs a running QGuiApplication). The reason in
// Chinese when the document cannot be made.
tl::expected<QByteArray, QString> paperFileBytes(std::string_view text, paper::PaperFormat format);

} // namespace tesvora::print
