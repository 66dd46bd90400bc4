#include "PdfDocument.h"

#include "PaperPages.h"

#include <QBuffer>
#include <QPdfWriter>

#include <algorithm>

namespace tesvora::print {

tl::expected<QByteArray, QString> pdfDocument(const std::vector<paper::Block>& blocks, const paper::PageSetup& setup)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer finishes the file when it goes, so the bytes are read after this block.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(paperPageLayout(setup));
        writer.setCreator(QStringLiteral("Tesvora"));
        const auto title = std::find_if(blocks.begin(), blocks.end(),
            [](const paper::Block& block) { return block.kind == paper::BlockKind::Title; });
        if (title != blocks.end())
            writer.setTitle(QString::fromStdString(title->text));
        if (paintBlocks(blocks, writer, setup) == 0)
            return tl::unexpected(QString::fromUtf8("无法生成 PDF 文档：Qt 不能在页面上绘制"));
    }
    return bytes;
}

} // namespace tesvora::print
