#include "PaperPages.h"

#include "PageFlow.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace tesvora::print {

namespace {

using namespace tesvora::paper;

double pixelsPerPoint(const QPagedPaintDevice& device)
{
    return device.logicalDpiY() / 72.0;
}

void paintFooter(QPainter& painter, const QPagedPaintDevice& device, int page, int pageCount)
{
    // The body fills the device's paint rectangle; the footer sits in the bottom margin below it.
    const double bottomMargin = device.pageLayout().margins(QPageLayout::Point).bottom() * pixelsPerPoint(device);
    const double footerBottom
        = device.height() + bottomMargin - kFooterDistanceTwips * kPointsPerTwip * pixelsPerPoint(device);
    painter.setFont(paperFont(kFooterHalfPoints));
    const QRectF footerBox(0, 0, device.width(), footerBottom);
    painter.drawText(footerBox, Qt::AlignHCenter | Qt::AlignBottom, fromUtf8(pageFooter(page, pageCount)));
}

// `text` written upwards, centred on the vertical line at `x` and on the page's text height.
void paintUpwards(QPainter& painter, const QPagedPaintDevice& device, double x, std::string_view text)
{
    painter.save();
    painter.translate(x, device.height() / 2.0);
    painter.rotate(-90);
    const double length = device.height();
    painter.drawText(QRectF(-length / 2, -length / 2, length, length), Qt::AlignCenter, fromUtf8(text));
    painter.restore();
}

// The binding line in the left margin: the labels to fill in, then the dashed line with its words.
void paintBindingLine(QPainter& painter, const QPagedPaintDevice& device, const PageGeometry& page)
{
    const double scale = kPointsPerTwip * pixelsPerPoint(device);
    // The painter starts at the paint rectangle; the page's left edge lies one margin to the left.
    const double pageLeft = -device.pageLayout().margins(QPageLayout::Point).left() * pixelsPerPoint(device);
    painter.setFont(paperFont(kBodyHalfPoints));
    paintUpwards(
        painter, device, pageLeft + (page.bindingLabelsLeft + page.bindingLabelsWidth / 2.0) * scale, kBindingLabels);
    const double lineX = pageLeft + page.bindingLineX * scale;
    const double wordsX = (pageLeft + (page.bindingLabelsLeft + page.bindingLabelsWidth) * scale + lineX) / 2;
    paintUpwards(painter, device, wordsX, kBindingLineWords);
    QPen dashed(Qt::black, 0.75 * pixelsPerPoint(device), Qt::DashLine);
    painter.setPen(dashed);
    painter.drawLine(QPointF(lineX, 0), QPointF(lineX, device.height()));
    painter.setPen(QPen(Qt::black));
}

} // namespace

QPageLayout paperPageLayout(const PageSetup& setup)
{
    const PageGeometry page = pageGeometry(setup);
    const QMarginsF margins(page.marginLeft * kPointsPerTwip, page.marginTop * kPointsPerTwip,
        page.marginRight * kPointsPerTwip, page.marginBottom * kPointsPerTwip);
    const bool a3 = setup.size == PageSize::A3Landscape;
    return QPageLayout(QPageSize(a3 ? QPageSize::A3 : QPageSize::A4),
        a3 ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Point);
}

int paintBlocks(const std::vector<Block>& blocks, QPagedPaintDevice& device, const PageSetup& setup)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const PageGeometry page = pageGeometry(setup);
    const PageFlow flow(blocks, device, page);
    for (int index = 0; index < flow.pageCount(); ++index) {
        if (index > 0)
            device.newPage();
        if (setup.bindingLine)
            paintBindingLine(painter, device, page);
        flow.paintPage(painter, index);
        paintFooter(painter, device, index + 1, flow.pageCount());
    }
    return flow.pageCount();
}

} // namespace tesvora::print
