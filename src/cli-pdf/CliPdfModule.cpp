// The PDF writer of tesvora-cli, in a module of its own that the command loads only when a PDF is
// asked for: Qt lays the pages out on the offscreen platform, which needs no display.
#include "BlockBytes.h"
#include "PdfDocument.h"
#include "PdfModuleAbi.h"

#include <QGuiApplication>

#include <iostream>
#include <new>
#include <string>

namespace {

int fail(TesvoraPdfSink sink, void* context, const std::string& reason)
{
    sink(context, reason.data(), reason.size());
    return tesvora::cli::kPdfFailed;
}

// The PDF of `document`, or the reason Qt gives for none.
int writePdf(const tesvora::paper::BlockDocument& document, TesvoraPdfSink sink, void* context)
{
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
    const auto bytes = tesvora::print::pdfDocument(document.blocks, document.setup);
    if (!bytes)
        return fail(sink, context, bytes.error().toStdString());
    sink(context, bytes->constData(), size_t(bytes->size()));
    return tesvora::cli::kPdfMade;
}

} // namespace

extern "C" TESVORA_PDF_EXPORT int tesvora_pdf_bytes_v1(
    const char* bytes, size_t size, TesvoraPdfSink sink, void* context)
{
    // Nothing may be thrown back into the command, which may be built by another compiler.
    try {
        const auto document = tesvora::paper::readBlockBytes(std::string_view(bytes, size));
        if (!document)
            return fail(sink, context, "the PDF module cannot read its input: " + document.error());
        return writePdf(*document, sink, context);
    } catch (const std::bad_alloc&) {
        return tesvora::cli::kPdfOutOfMemory;
    } catch (const std::exception& error) {
        return fail(sink, context, error.what());
    } catch (...) {
        return fail(sink, context, "the PDF module failed");
    }
}
