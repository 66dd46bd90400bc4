#include "PaperPages.h"

#include "PageLayout.h"
#include "PaperLines.h"
#include "XmlText.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace tesvora::print {

namespace {

using namespace tesvora::paper;

constexpr double kPointsPerTwip = 1.0 / 20.0;

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QTextLayout takes tab distances in the screen's pixels and scales them to the device's.
double screenPixelsPerPoint()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? qRound(screen->logicalDotsPerInchX()) : 100) / 72.0;
}

// The Word writer's faces first, then Windows' face for the rare characters of the CJK extension
// planes (𠮷 in a name) and its Hei face, then the Song and Hei faces a Linux machine may have, and
// last a Linux face for the rare characters, which those lack.
QFont paperFont(int points, bool bold = false)
{
    QFont font;
    font.setFamilies({ fromUtf8(kLatinFont), fromUtf8(kEastAsianFontAltName), fromUtf8(kEastAsianFont),
        QStringLiteral("SimSun-ExtB"), QStringLiteral("Microsoft YaHei"), QString::fromUtf8("微软雅黑"),
        QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("HanaMinB") });
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// The paper set line by line on pages of the device's paint rectangle. Each paper line is a
// paragraph that wraps at the page width; a wrapped line that does not fit goes to the next page.
// (QTextDocument's own pagination sometimes lets a line run over a page break.)
class PaperLayout {
public:
    PaperLayout(std::string_view text, QPagedPaintDevice& device)
        : m_device(device)
    {
        const std::vector<std::string_view> lines = splitLines(text);
        for (std::size_t i = 0; i < std::max<std::size_t>(lines.size(), 1); ++i)
            addParagraph(i < lines.size() ? xmlSafeText(lines[i]) : std::string(), i == 0);
    }

    int pageCount() const { return m_pageCount; }

    void paintPage(QPainter& painter, int page) const
    {
        for (const auto& [line, linePage] : m_lines)
            if (linePage == page)
                line.draw(&painter, QPointF(0, 0));
    }

private:
    void addParagraph(const std::string& line, bool title)
    {
        auto& paragraph = m_paragraphs.emplace_back(std::make_unique<QTextLayout>(
            fromUtf8(line), paperFont(title ? kTitlePoints : kBodyPoints, title), &m_device));
        QTextOption option(title ? Qt::AlignHCenter : Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTabStopDistance(kTabStopTwips * kPointsPerTwip * screenPixelsPerPoint());
        paragraph->setTextOption(option);
        paragraph->beginLayout();
        for (QTextLine line = paragraph->createLine(); line.isValid(); line = paragraph->createLine())
            place(line);
        paragraph->endLayout();
    }

    void place(QTextLine& line)
    {
        line.setLineWidth(m_device.width());
        if (m_y > 0 && m_y + line.height() > m_device.height()) {
            ++m_pageCount;
            m_y = 0;
        }
        line.setPosition(QPointF(0, m_y));
        m_y += line.height();
        m_lines.emplace_back(line, m_pageCount - 1);
    }

    QPagedPaintDevice& m_device;
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    std::vector<std::pair<QTextLine, int>> m_lines;
    int m_pageCount = 1;
    double m_y = 0;
};

void paintFooter(QPainter& painter, const QPagedPaintDevice& device, int page, int pageCount)
{
    // The body fills the device's paint rectangle; the footer sits in the bottom margin below it.
    const double pixelsPerPoint = device.logicalDpiY() / 72.0;
    const double bottomMargin = device.pageLayout().margins(QPageLayout::Point).bottom() * pixelsPerPoint;
    const double footerBottom = device.height() + bottomMargin - kFooterDistanceTwips * kPointsPerTwip * pixelsPerPoint;
    painter.setFont(paperFont(kFooterPoints));
    const QRectF footerBox(0, 0, device.width(), footerBottom);
    painter.drawText(footerBox, Qt::AlignHCenter | Qt::AlignBottom, fromUtf8(pageFooter(page, pageCount)));
}

} // namespace

QPageLayout paperPageLayout()
{
    const QMarginsF margins(kMarginLeftTwips * kPointsPerTwip, kMarginTopTwips * kPointsPerTwip,
        kMarginRightTwips * kPointsPerTwip, kMarginBottomTwips * kPointsPerTwip);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Point);
}

int paintPaper(std::string_view text, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const PaperLayout layout(text, device);
    for (int page = 0; page < layout.pageCount(); ++page) {
        if (page > 0)
            device.newPage();
        layout.paintPage(painter, page);
        paintFooter(painter, device, page + 1, layout.pageCount());
    }
    return layout.pageCount();
}

} // namespace tesvora::print
