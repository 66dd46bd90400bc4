#include "WindowFit.h"

#include "WindowLayout.h"

#include <QApplication>
#include <QRect>
#include <QScrollBar>

#include <algorithm>

namespace tesvora::app {

namespace {

// Where the paper box starts; everything left of it is the left half.
constexpr int kLeftWidth = 600;
constexpr int kPaperTop = 16;
constexpr int kPaperBottomMargin = 10;
constexpr int kPaperRightMargin = 9;
// The paper box's width below which it gives no more room to the column.
constexpr int kLeastPaperWidth = 560;
// The smallest client the window shrinks to: below it the screen is no screen to work on.
constexpr QSize kSmallestClient(480, 360);

} // namespace

QMargins layoutFrame()
{
    const int side = (kFrameWidth - kClientWidth) / 2;
    return { side, kFrameHeight - kClientHeight - side, side, side };
}

WindowFit fitWindow(const QRect& available, const QMargins& frame)
{
    const QSize room(
        available.width() - frame.left() - frame.right(), available.height() - frame.top() - frame.bottom());
    const QSize client = QSize(kClientWidth, kClientHeight).boundedTo(room).expandedTo(kSmallestClient);
    const QSize outer = client.grownBy(frame);
    const QPoint position(available.left() + std::max(0, (available.width() - outer.width()) / 2),
        available.top() + std::max(0, (available.height() - outer.height()) / 2));
    return { client, position };
}

LeftColumn::LeftColumn(QWidget* window)
    : QScrollArea(window)
{
    setObjectName(QStringLiteral("左栏"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("左栏内容"));
    content->setFixedSize(kLeftWidth, kClientHeight);
    // children() runs from the bottom of the stack up, so each one moved goes on top of the last.
    // A copy: moving a child out changes the window's own list.
    const QObjectList children = window->children();
    for (QObject* child : children) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control == this || control->isWindow() || control->geometry().left() >= kLeftWidth)
            continue;
        const QRect place = control->geometry();
        control->setParent(content);
        control->setGeometry(place);
        control->show();
    }
    setWidget(content);
    setGeometry(0, 0, kLeftWidth, kClientHeight);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showFocused(now); });
}

int LeftColumn::widthFor(int clientHeight) const
{
    const bool scrolls = clientHeight < widget()->height();
    return kLeftWidth + (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
}

void LeftColumn::showFocused(QWidget* focused)
{
    if (focused && widget()->isAncestorOf(focused))
        ensureWidgetVisible(focused, 0, 8);
}

void applyFit(QWidget* window, LeftColumn* column, QWidget* paperBox, const WindowFit& fit)
{
    window->setFixedSize(fit.client);
    // The column takes its scroll bar's width from the paper while the paper keeps its working width;
    // on a narrow screen the two halves share the width and the column scrolls sideways too.
    const int room = std::max(fit.client.width() / 2, fit.client.width() - kLeastPaperWidth);
    const int columnWidth = std::min(column->widthFor(fit.client.height()), room);
    column->setGeometry(0, 0, columnWidth, fit.client.height());
    paperBox->setGeometry(columnWidth, kPaperTop, fit.client.width() - columnWidth - kPaperRightMargin,
        fit.client.height() - kPaperTop - kPaperBottomMargin);
}

} // namespace tesvora::app
