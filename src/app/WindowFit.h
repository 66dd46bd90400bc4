#pragma once

#include <QMargins>
#include <QPoint>
#include <QScrollArea>
#include <QSize>

class QRect;

namespace tesvora::app {

// The window's client size and where its frame goes on a screen.
struct WindowFit {
    QSize client;
    QPoint position; // the frame's top-left corner
};

// The frame the layout was drawn with (1207 × 769 outside a 1201 × 746 client): what a frame
// is taken to need before the system says.
QMargins layoutFrame();

// The fit of the window in `available`, the screen's area outside the taskbar, with `frame`
// around the client area (title bar and borders): the layout's full 1201 × 746 client, centred,
// when it fits; otherwise the client shrinks to what the area leaves (never below 480 × 360) and
// the frame starts at the area's left and top edges, so the title bar stays on screen.
WindowFit fitWindow(const QRect& available, const QMargins& frame);

// The left half of the window, holding the bank choice, the settings and the buttons at their
// layout places. It scrolls when the window is shorter (or narrower) than the layout, and brings
// a control into view when it takes the focus; at full size it shows everything and no scroll bar.
class LeftColumn : public QScrollArea {
    Q_OBJECT
public:
    // Moves every control of `window` that lies in the left half (left of the paper) into the
    // column, keeping its place, size and stacking order, and puts the column at the window's
    // left edge. Controls made later for the left half belong in content().
    explicit LeftColumn(QWidget* window);

    // The widget the left half's controls stand in, at their layout coordinates.
    QWidget* content() const { return widget(); }

    // The column's width for a window `clientHeight` high: the layout's 600, and room for the
    // scroll bar when the controls need it.
    int widthFor(int clientHeight) const;

private:
    void showFocused(QWidget* focused);
};

// Sizes the window to `fit.client` and shares it out: the left column at full height, the paper
// box right of it with the layout's margins (16 above, 10 below, 9 on the right).
void applyFit(QWidget* window, LeftColumn* column, QWidget* paperBox, const WindowFit& fit);

} // namespace tesvora::app
