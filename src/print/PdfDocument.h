#pragma once

#include "ExamBlocks.h"
#include "PageLayout.h"

#include <QByteArray>
#include <QString>

#include <tl/expected.hpp>

#include <vector>

namespace tesvora::print {

// The bytes of a PDF document laying out `blocks` by paintBlocks on pages of `setup`, the fonts
// embedded so the text can be selected and searched; the first title block is the document's
// title. Needs a running QGuiApplication. The reason in Chinese when Qt cannot paint the document.
tl::expected<QByteArray, QString> pdfDocument(
    const std::vector<paper::Block>& blocks, const paper::PageSetup& setup = {});

} // namespace tesvora::print
