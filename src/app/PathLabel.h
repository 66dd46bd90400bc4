#pragma once

#include <QLabel>

namespace tesvora::app {

// A one-line label for a caption that ends in a file path. Its text stays whole; when it is too
// wide it is drawn with the middle of the folder part left out ("…"), so that the file name shows.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// `text` as drawn in `width` pixels with `metrics`: whole when it fits; else the part before its
// last "/" elided in the middle and the rest kept; when even the rest is too wide, the whole
// elided in the middle.
QString elideKeepingFileName(const QFontMetrics& metrics, const QString& text, int width);

} // namespace tesvora::app
