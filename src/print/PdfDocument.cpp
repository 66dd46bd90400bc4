#include "PdfDocument.h"

#include "PaperLines.h"
#include "PaperPages.h"
#include "XmlText.h"

#include <QBuffer>
#include <QPdfWriter>

namespace tesvora::print {

tl::expected<QByteArray, QString> pdfDocument(std::string_view text)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer finishes the file when it goes, so the bytes are read after this block.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(paperPageLayout());
        writer.setCreator(QStringLiteral("Tesvora"));
        const std::vector<std::string_view> lines = paper::splitLines(text);
        if (!lines.empty())
            writer.setTitle(QString::fromStdString(paper::xmlSafeText(lines.front())));
        if (paintPaper(text, writer) == 0)
            return tl::unexpected(QString::fromUtf8("无法生成 PDF 文档：Qt 不能在页面上绘制"));
    }
    return bytes;
}

} // namespace tesvora::print
