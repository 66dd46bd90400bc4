// The bytes of the files compose writes: text, Word or PDF as the file name says.
#include "PaperBytes.h"

#include "DocxWriter.h"
#include "Gb18030.h"
#include "PaperFormat.h"
#include "PdfModule.h"

#include <stdexcept>

namespace tesvora::cli {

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
        return modulePdfBytes(document, setup);
    case paper::PaperFormat::Text:
        break;
    }
    if (options.utf8)
        return document.text;
    return paper::encodeGb18030(document.text);
}

} // namespace tesvora::cli
