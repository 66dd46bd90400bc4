// The bytes of the files compose writes: text, Word or PDF as the file name says.
#include "PaperBytes.h"

#include "DocxWriter.h"
#include "Gb18030.h"
#include "PaperFormat.h"

#ifdef TESVORA_WITH_PDF
#include "PdfDocument.h"

#include <QGuiApplication>
#endif

#include <iostream>
#include <stdexcept>

namespace tesvora::cli {

namespace {

// The PDF of `document` on pages of `setup`, from Qt's layout.
Bytes pdfBytes([[maybe_unused]] const paper::WrittenDocument& document, [[maybe_unused]] const paper::PageSetup& setup)
{
#ifdef TESVORA_WITH_PDF
    // Qt lays the pages out; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the session (no runtime folder and the like) are no concern of a script.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << "tesvora-cli: " << message.toStdString() << '\n';
    });
    int argc = 1;
    char name[] = "tesvora-cli";
    char* argv[] = { name, nullptr };
    const QGuiApplication app(argc, argv);
    const auto bytes = print::pdfDocument(document.blocks, setup);
    if (!bytes)
        return tl::unexpected(bytes.error().toStdString());
    return bytes->toStdString();
#else
    return tl::unexpected(std::string("this tesvora-cli was built without Qt and cannot write PDF"));
#endif
}

} // namespace

paper::PageSetup pageSetup(const ComposeOptions& options)
{
    const auto size = options.page == "a3" ? paper::PageSize::A3Landscape : paper::PageSize::A4Portrait;
    return { size, options.bindingLine };
}

Bytes fileBytes(const paper::WrittenDocument& document, const std::string& fileName, const ComposeOptions& options)
{
    const paper::PageSetup setup = pageSetup(options);
    switch (paper::formatFromFileName(fileName).value_or(paper::PaperFormat::Text)) {
    case paper::PaperFormat::Docx:
        try {
            return paper::docxDocument(document.blocks, setup);
        } catch (const std::runtime_error& error) {
            return tl::unexpected(std::string(error.what()));
        }
    case paper::PaperFormat::Pdf:
        return pdfBytes(document, setup);
    case paper::PaperFormat::Text:
        break;
    }
    if (options.utf8)
        return document.text;
    return paper::encodeGb18030(document.text);
}

} // namespace tesvora::cli
