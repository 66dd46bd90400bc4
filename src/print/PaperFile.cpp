#include "PaperFile.h"

#include "DocxWriter.h"
#include "Gb18030.h"
#include "PdfDocument.h"

#include <stdexcept>

namespace tesvora::print {

tl::expected<QByteArray, QString> paperFileBytes(
    const paper::WrittenDocument& document, paper::PaperFormat format, const paper::PageSetup& setup)
{
    switch (format) {
    case paper::PaperFormat::Text: {
        const auto bytes = paper::encodeGb18030(document.text);
        if (!bytes)
            return tl::unexpected(QString::fromStdString(bytes.error()));
        return QByteArray::fromStdString(*bytes);
    }
    case paper::PaperFormat::Docx:
        try {
            return QByteArray::fromStdString(paper::docxDocument(document.blocks, setup));
        } catch (const std::runtime_error& error) {
            return tl::unexpected(QString::fromUtf8("无法生成 Word 文档：") + QString::fromUtf8(error.what()));
        }
    case paper::PaperFormat::Pdf:
        return pdfDocument(document.blocks, setup);
    }
    return tl::unexpected(QString::fromUtf8("未知的文件格式"));
}

} // namespace tesvora::print
