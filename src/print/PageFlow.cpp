#include "PageFlow.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace tesvora::print {

namespace {

using namespace tesvora::paper;

// QTextLayout takes tab distances in the screen's pixels and scales them to the device's.
double screenPixelsPerPoint()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? qRound(screen->logicalDotsPerInchX()) : 100) / 72.0;
}

} // namespace

QFont paperFont(int halfPoints, bool bold)
{
    QFont font;
    font.setFamilies({ fromUtf8(kLatinFont), fromUtf8(kEastAsianFontAltName), fromUtf8(kEastAsianFont),
        QStringLiteral("SimSun-ExtB"), QStringLiteral("Microsoft YaHei"), QString::fromUtf8("微软雅黑"),
        QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("HanaMinB") });
    font.setPointSizeF(halfPoints / 2.0);
    font.setBold(bold);
    return font;
}

PageFlow::PageFlow(const std::vector<Block>& blocks, QPagedPaintDevice& device, const PageGeometry& page)
    : m_device(device)
    , m_columnGap(pixels(page.columnGap))
    , m_columns(std::max(1, page.columns))
{
    m_columnWidth = std::max(1.0, (device.width() - (m_columns - 1) * m_columnGap) / m_columns);
    for (const Block& block : blocks) {
        if (block.kind != BlockKind::Grid) {
            addParagraph(block);
            continue;
        }
        m_y += pixels(block.spaceBeforeTwips);
        for (std::size_t first = 0; first < block.cells.size(); first += std::size_t(std::max(1, block.columns)))
            addGridRow(block, first);
    }
}

double PageFlow::pixels(double twips) const
{
    return twips * kPointsPerTwip * m_device.logicalDpiY() / 72.0;
}

double PageFlow::columnLeft() const
{
    return m_column * (m_columnWidth + m_columnGap);
}

QTextLayout& PageFlow::newLayout(const std::string& text, const QFont& font, Qt::Alignment alignment, double width)
{
    auto& layout = m_layouts.emplace_back(std::make_unique<QTextLayout>(fromUtf8(text), font, &m_device));
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(kTabStopTwips * kPointsPerTwip * screenPixelsPerPoint());
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
        line.setLineWidth(width);
    layout->endLayout();
    return *layout;
}

void PageFlow::addParagraph(const Block& block)
{
    const bool title = block.kind == BlockKind::Title;
    const QFont font = paperFont(title ? kTitleHalfPoints : kBodyHalfPoints, block.bold);
    QTextLayout& layout = newLayout(block.text, font, title ? Qt::AlignHCenter : Qt::AlignLeft, m_columnWidth);
    // Space before a block at the top of a column would only push it down.
    m_y += m_y > 0 ? pixels(block.spaceBeforeTwips) : 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        const double pitch = line.height() * kLineSpacing / 240.0;
        makeRoom(pitch);
        // As in Word, the extra space of the spacing goes above the text.
        const double top = m_y + pitch - line.height();
        m_lines.push_back({ line, m_pageCount - 1, QPointF(columnLeft(), top - line.y()) });
        m_y += pitch;
    }
}

void PageFlow::addGridRow(const Block& grid, std::size_t first)
{
    const int columns = std::max(1, grid.columns);
    const double cellWidth = m_columnWidth / columns;
    std::vector<QTextLayout*> cells;
    double rowHeight = 0;
    for (std::size_t i = first; i < std::min(grid.cells.size(), first + std::size_t(columns)); ++i) {
        cells.push_back(&newLayout(grid.cells[i], paperFont(kBodyHalfPoints, grid.bold), Qt::AlignLeft, cellWidth));
        double height = 0;
        for (int l = 0; l < cells.back()->lineCount(); ++l)
            height += cells.back()->lineAt(l).height() * kLineSpacing / 240.0;
        rowHeight = std::max(rowHeight, height);
    }
    makeRoom(rowHeight);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        double y = m_y;
        for (int l = 0; l < cells[c]->lineCount(); ++l) {
            QTextLine line = cells[c]->lineAt(l);
            const double pitch = line.height() * kLineSpacing / 240.0;
            const QPointF offset(columnLeft() + c * cellWidth, y + pitch - line.height() - line.y());
            m_lines.push_back({ line, m_pageCount - 1, offset });
            y += pitch;
        }
    }
    m_y += rowHeight;
}

void PageFlow::makeRoom(double height)
{
    if (m_y == 0 || m_y + height <= m_device.height())
        return;
    m_y = 0;
    if (++m_column < m_columns)
        return;
    m_column = 0;
    ++m_pageCount;
}

void PageFlow::paintPage(QPainter& painter, int page) const
{
    for (const PlacedLine& placed : m_lines) {
        if (placed.page == page)
            placed.line.draw(&painter, placed.offset);
    }
}

} // namespace tesvora::print
