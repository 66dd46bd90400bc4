#pragma once

#include <QByteArray>
#include <QString>

#include <tl/expected.hpp>

#include <string_view>

namespace tesvora::print {

// The bytes of a PDF document holding `text` (UTF-8, any line ends) laid out by paintPaper on
// A4 pages, the fonts embedded so the text can be selected and searched. Needs a running
// QGuiApplication. The reason in Chinese when Qt cannot paint the document.
tl::expected<QByteArray, QString> pdfDocument(std::string_view text);

} // namespace tesvora::print
