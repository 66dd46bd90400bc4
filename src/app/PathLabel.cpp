#include "PathLabel.h"

#include <QPainter>
#include <QStyle>

namespace tesvora::app {

PathLabel::PathLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

void PathLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = elideKeepingFileName(fontMetrics(), text(), area.width());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

QString elideKeepingFileName(const QFontMetrics& metrics, const QString& text, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // The caption before the path, the folders and the file name: only the folders give way.
    const qsizetype pathStart = text.indexOf(QLatin1Char('/'));
    const qsizetype nameStart = text.lastIndexOf(QLatin1Char('/'));
    if (pathStart >= 0 && nameStart > pathStart) {
        const QString caption = text.left(pathStart);
        const QString fileName = text.mid(nameStart);
        const int folderWidth = width - metrics.horizontalAdvance(caption + fileName);
        const QString folders
            = metrics.elidedText(text.mid(pathStart, nameStart - pathStart), Qt::ElideMiddle, folderWidth);
        if (!folders.isEmpty() && metrics.horizontalAdvance(caption + folders + fileName) <= width)
            return caption + folders + fileName;
    }
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}

} // namespace tesvora::app
