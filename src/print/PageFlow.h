#pragma once

#include "ExamBlocks.h"
#include "PageLayout.h"

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <string_view>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace tesvora::print {

constexpr double kPointsPerTwip = 1.0 / 20.0;

// `text`, UTF-8 as the paper's core writes it, as Qt's text.
inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The font of the printed paper at `halfPoints`: the Word writer's faces first, then Windows' face
// for the rare characters of the CJK extension planes (𠮷 in a name) and its Hei face, then the
// Song and Hei faces a Linux machine may have, and last a Linux face for the rare characters.
QFont paperFont(int halfPoints, bool bold = false);

// Blocks set line by line into the text columns of pages the size of a device's paint rectangle.
// A wrapped line that does not fit goes to the next column or page; a grid row moves whole.
// (QTextDocument's own pagination sometimes lets a line run over a page break.)
class PageFlow {
public:
    PageFlow(const std::vector<paper::Block>& blocks, QPagedPaintDevice& device, const paper::PageGeometry& page);

    int pageCount() const { return m_pageCount; }

    // Draws every line that fell on `page` (0-based).
    void paintPage(QPainter& painter, int page) const;

private:
    struct PlacedLine {
        QTextLine line;
        int page;
        QPointF offset; // where the line's layout is drawn from
    };

    QTextLayout& newLayout(const std::string& text, const QFont& font, Qt::Alignment alignment, double width);
    void addParagraph(const paper::Block& block);
    void addGridRow(const paper::Block& grid, std::size_t first);
    // Moves to the next column or page when `height` does not fit below the current position.
    void makeRoom(double height);
    double columnLeft() const;
    double pixels(double twips) const;

    QPagedPaintDevice& m_device;
    double m_columnWidth;
    double m_columnGap;
    int m_columns;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    std::vector<PlacedLine> m_lines;
    int m_pageCount = 1;
    int m_column = 0;
    double m_y = 0;
};

} // namespace tesvora::print
