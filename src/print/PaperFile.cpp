#include "PaperFile.h"

#include "DocxWriter.h"
#include "Gb18030.h"
#include "PdfDocument.h"

#include <stdexcept>

namespace tesvora::print {

tl::expected<QByteArray, QString> paperFileBytes(std::string_view text, paper::PaperFormat format)
{
    switch (format) {
    case paper::PaperFormat::Text: {
        const auto bytes = paper::encodeGb18030(text);
        if (!bytes)
            return tl::unexpected(QString::fromStdString(bytes.error()));
        return QByteArray::fromStdString(*bytes);
    }
    case paper::PaperFormat::Docx:
        try {
            return QByteArray::fromStdString(paper::docxDocument(text));
        } catch (const std::runtime_error& error) {
            return tl::unexpected(QString::fromUtf8("无法生成 Word 文档：") + QString::fromUtf8(error.what()));
        }
    case paper::PaperFormat::Pdf:
        return pdfDocument(text);
    }
    return tl::unexpected(QString::fromUtf8("未知的文件格式"));
}

} // namespace tesvora::print
