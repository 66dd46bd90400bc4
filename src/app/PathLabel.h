#pragma once

#include <QLabel>

namespace tesvora::app {

// A one-line label for a caption followed by a file path. Its text stays whole; when it is too
// wide it is drawn with the middle of the folders left out ("…"), so the caption and the file name show.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// `text` as drawn in `width` pixels with `metrics`: whole when it fits; else the folders, from the
// first "/" to the last, elided in the middle, the caption before them and the file name after
// them kept; when those two alone are too wide, the whole elided in the middle.
QString elideKeepingFileName(const QFontMetrics& metrics, const QString& text, int width);

} // namespace tesvora::app
