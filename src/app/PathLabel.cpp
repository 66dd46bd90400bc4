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
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QString fileName = text.mid(slash);
        const int folderWidth = width - metrics.horizontalAdvance(fileName);
        const QString folder = metrics.elidedText(text.left(slash), Qt::ElideMiddle, folderWidth);
        if (!folder.isEmpty() && metrics.horizontalAdvance(folder + fileName) <= width)
            return folder + fileName;
    }
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}

} // namespace tesvora::app
