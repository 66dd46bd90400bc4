#pragma once

#include "PageLayout.h"
#include "PaperFormat.h"
#include "WrittenDocument.h"

#include <QByteArray>
#include <QString>

#include <tl/expected.hpp>

namespace tesvora::print {

// The bytes of a file holding `document` in `format`: its text in GB18030, or its blocks as a
// Word or PDF document on pages of `setup` (PDF needs a running QGuiApplication). The reason in
// Chinese when the document cannot be made.
tl::expected<QByteArray, QString> paperFileBytes(
    const paper::WrittenDocument& document, paper::PaperFormat format, const paper::PageSetup& setup);

} // namespace tesvora::print
