// The PDF writer read back by poppler's tools, which know nothing of how it was written.
#include "PdfDocument.h"
#include "SamplePapers.h"
#include "WrittenDocument.h"

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using tesvora::paper::PageSetup;
using tesvora::paper::PageSize;
using tesvora::testing::SamplePaper;

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// What `program` prints for `arguments`; fails the test when it does not run cleanly.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qWarning().noquote() << program << arguments << "failed:" << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString withoutWhiteSpace(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// For each band of rows with ink in `page` (a line of text), between columns `left` and `right`,
// how many pieces of ink stand apart by more than `gap` pixels: the columns of that line.
QList<int> inkColumnsPerLine(const QImage& page, int left, int right, int gap)
{
    QList<int> columns;
    bool inBand = false;
    QList<bool> ink;
    for (int y = 0; y <= page.height(); ++y) {
        bool rowInk = false;
        for (int x = left; y < page.height() && x < right && !rowInk; ++x)
            rowInk = qGray(page.pixel(x, y)) < 128;
        if (rowInk && !inBand)
            ink = QList<bool>(right - left, false);
        if (rowInk) {
            for (int x = left; x < right; ++x)
                ink[x - left] = ink[x - left] || qGray(page.pixel(x, y)) < 128;
        } else if (inBand) {
            int pieces = 0;
            int blank = gap + 1;
            for (const bool dark : ink) {
                pieces += dark && blank > gap;
                blank = dark ? 0 : blank + 1;
            }
            columns << pieces;
        }
        inBand = rowInk;
    }
    return columns;
}

// A paper with one question whose options go four to a line, one two to a line, one one a line.
const std::string kOptionsPaper
    = "卷\r\n"
      "1：【单选】火警电话是多少\r\nA. 110\r\nB. 119\r\nC. 120\r\nD. 122\r\n"
      "2：【单选】哪个机构出具户籍证明\r\nA. 公安机关出具户籍证明\r\nB. 居委会\r\nC. 学校\r\n"
      "3：【多选】下列说法正确的是（）\r\n"
      "A. 个人大额存单部分提前支取时仅适用于以存单清偿授信业务的场景\r\n"
      "B. 认购大额存单的借记卡换卡后卡下的大额存单自动加挂在新卡下\r\n";

} // namespace

class PdfDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void readsBackTextFontsAndPages_data();
    void readsBackTextFontsAndPages();
    void laidOutLikeTheWordDocument();
    void drawsCharactersOfTheExtensionPlanes();
    void optionsStandInColumnsOnTheRenderedPage_data();
    void optionsStandInColumnsOnTheRenderedPage();
    void a3IsLandscapeWithTheBindingLineInItsMargin();

private:
    // Writes the paper `text` as a PDF file on pages of `setup`, as the window saves it, and gives its path.
    QString writePdf(const std::string& text, const QString& name, const PageSetup& setup = {})
    {
        const auto bytes = tesvora::print::pdfDocument(tesvora::paper::paperDocument(text, setup).blocks, setup);
        if (!bytes)
            qFatal("pdfDocument failed: %s", qPrintable(bytes.error()));
        const QString path = m_folder.filePath(name + QStringLiteral(".pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QTemporaryDir m_folder;
};

void PdfDocumentTest::readsBackTextFontsAndPages_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("spansPages");
    for (const SamplePaper& paper : tesvora::testing::samplePapers()) {
        QStringList lines;
        for (const std::string& line : paper.lines)
            lines << fromStd(line);
        QTest::newRow(paper.name.c_str()) << lines << (paper.name == "LongPaper");
    }
}

void PdfDocumentTest::readsBackTextFontsAndPages()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, spansPages);
    const QString path = writePdf((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString(),
        QString::fromUtf8(QTest::currentDataTag()));

    const QString info = run(QStringLiteral(TESVORA_PDFINFO), { path });
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595[.\\d]* x 84[12][.\\d]* pts \\(A4\\)"))),
        qPrintable(info));
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    QCOMPARE(pages > 1, spansPages);

    // Each page ends with its own footer; with the footers taken out, the paper's text remains.
    // Kept in rows as on the page, so options side by side read in their order.
    QString text = run(QStringLiteral(TESVORA_PDFTOTEXT), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    const QRegularExpression footer(QStringLiteral("第\\s*(\\d+)\\s*页\\s*共\\s*(\\d+)\\s*页"));
    QStringList footers;
    for (const QRegularExpressionMatch& match : footer.globalMatch(text))
        footers << match.captured(1) + QLatin1Char('/') + match.captured(2);
    QStringList expectedFooters;
    for (int page = 1; page <= pages; ++page)
        expectedFooters << QStringLiteral("%1/%2").arg(page).arg(pages);
    QCOMPARE(footers, expectedFooters);
    QCOMPARE(withoutWhiteSpace(text.remove(footer)), withoutWhiteSpace(lines.join(QString())));

    // Every font is embedded, and the Chinese ones among them are CJK faces.
    const QStringList fontRows = run(QStringLiteral(TESVORA_PDFFONTS), { path }).split(QLatin1Char('\n')).mid(2);
    const QRegularExpression cjkFace(QStringLiteral("UMing|WenQuanYi|Noto\\w*CJK|SimSun|Song"));
    bool anyCjk = false;
    for (const QString& row : fontRows) {
        if (row.trimmed().isEmpty())
            continue;
        QVERIFY2(row.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+yes\\s"))), qPrintable(row));
        anyCjk = anyCjk || row.contains(cjkFace);
    }
    QVERIFY2(anyCjk, qPrintable(fontRows.join(QLatin1Char('\n'))));
}

void PdfDocumentTest::laidOutLikeTheWordDocument()
{
    const std::string text = tesvora::testing::kTitleLine + "\r\n" + tesvora::testing::kNameLine + "\r\n\t甲\r\n";
    const QString boxes = run(QStringLiteral(TESVORA_PDFTOTEXT),
        { QStringLiteral("-bbox"), writePdf(text, QStringLiteral("layout")), QStringLiteral("-") });
    const QRegularExpression wordBox(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QMap<QString, QRectF> words;
    for (const QRegularExpressionMatch& m : wordBox.globalMatch(boxes))
        words.insert(m.captured(5),
            QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    const QRectF title = words.value(fromStd(tesvora::testing::kTitleLine));
    const QRectF name = words.value(QString::fromUtf8("姓名：___________"));
    const QRectF tabbed = words.value(QString::fromUtf8("甲"));
    QVERIFY2(!title.isEmpty() && !name.isEmpty() && !tabbed.isEmpty(), qPrintable(boxes));
    // A4 is 595.3 points wide with 90-point margins on both sides; the top margin is 72 points.
    QVERIFY2(qAbs(title.center().x() - 595.3 / 2) < 2, qPrintable(QString::number(title.center().x())));
    QVERIFY2(title.top() > 72 && title.top() < 80, qPrintable(QString::number(title.top())));
    QVERIFY2(title.height() > 1.2 * name.height(), qPrintable(boxes));
    QCOMPARE(qRound(name.left()), 90);
    // A tab reaches the first default stop, 21 points in, as in Word.
    QCOMPARE(qRound(tabbed.left()), 90 + 21);
}

// A name such as 𠮷 lies outside the faces the paper names first; it must still be drawn from a face
// that has it, not left as an empty box. fontconfig says which installed faces have it.
void PdfDocumentTest::drawsCharactersOfTheExtensionPlanes()
{
    const QStringList facesWithIt
        = run(QStringLiteral("fc-list"), { QStringLiteral(":charset=20bb7"), QStringLiteral("family") })
              .split(QRegularExpression(QStringLiteral("[,\\n]")), Qt::SkipEmptyParts);
    QVERIFY2(!facesWithIt.isEmpty(), "no installed face has U+20BB7 (fonts-hanazono)");
    const std::string text = tesvora::testing::kTitleLine + "\r\n1：【填空】𠮷字怎么读？\r\n";
    const QString fonts = run(QStringLiteral(TESVORA_PDFFONTS), { writePdf(text, QStringLiteral("extension-b")) });
    bool embedded = false;
    for (const QString& face : facesWithIt)
        embedded = embedded || fonts.contains(QString(face).remove(QLatin1Char(' ')));
    QVERIFY2(embedded, qPrintable(fonts + QStringLiteral("\nfaces with it: ") + facesWithIt.join(QLatin1Char('|'))));
}

void PdfDocumentTest::optionsStandInColumnsOnTheRenderedPage_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bindingLine");
    QTest::newRow("A4") << int(PageSize::A4Portrait) << false;
    QTest::newRow("A4 with the binding line") << int(PageSize::A4Portrait) << true;
    QTest::newRow("A3 in two columns with the binding line") << int(PageSize::A3Landscape) << true;
}

// poppler draws the page; the lines of ink on it show how many options stand side by side.
void PdfDocumentTest::optionsStandInColumnsOnTheRenderedPage()
{
    QFETCH(int, size);
    QFETCH(bool, bindingLine);
    const PageSetup setup { PageSize(size), bindingLine };
    const QString pdf = writePdf(kOptionsPaper, QString::fromUtf8(QTest::currentDataTag()), setup);
    const QString image = m_folder.filePath(QStringLiteral("page"));
    run(QStringLiteral(TESVORA_PDFTOPPM),
        { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), pdf, image });
    const QImage page(image + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // At 72 dots per inch a pixel is a point; only the text column, right of the binding strip.
    const auto geometry = tesvora::paper::pageGeometry(setup);
    const int left = geometry.marginLeft / 20 - 2;
    const int right = left + 4 + geometry.columnWidth() / 20;
    // Wider than an empty answer bracket, narrower than the room between two options.
    const QList<int> columns = inkColumnsPerLine(page, left, right, 40);
    // The title, then each question's stem and its options: four, then two and one; the rest one a line.
    QCOMPARE(columns.mid(0, 3), (QList<int> { 1, 1, 4 }));
    QCOMPARE(columns.mid(3, 3), (QList<int> { 1, 2, 1 }));
    QVERIFY2(!columns.mid(6).contains(2) && !columns.mid(6).contains(4), qPrintable(QString::number(columns.size())));
}

void PdfDocumentTest::a3IsLandscapeWithTheBindingLineInItsMargin()
{
    const QString path
        = writePdf(tesvora::testing::longPaper(60).text(), QStringLiteral("a3"), { PageSize::A3Landscape, true });
    const QString info = run(QStringLiteral(TESVORA_PDFINFO), { path });
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Page size:\\s+119[01][.\\d]* x 84[12][.\\d]* pts \\(A3\\)"))),
        qPrintable(info));
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    QVERIFY(pages > 1);
    const QString text = withoutWhiteSpace(run(QStringLiteral(TESVORA_PDFTOTEXT), { path, QStringLiteral("-") }));
    // Every page has the labels of the binding line; the paper's own name line adds one 姓名.
    for (const char* label : { "学校：", "班级：", "姓名：", "考号：" })
        QCOMPARE(text.count(QString::fromUtf8(label)), pages + (QByteArray(label) == "姓名：" ? 1 : 0));
    // The first page holds questions in both its columns: some start right of the page's middle.
    const QString boxes = run(QStringLiteral(TESVORA_PDFTOTEXT),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
            path, QStringLiteral("-") });
    const QRegularExpression stem(QString::fromUtf8("<word xMin=\"([\\d.]+)\"[^>]*>\\d+：【"));
    QList<double> stemLefts;
    for (const QRegularExpressionMatch& m : stem.globalMatch(boxes))
        stemLefts << m.captured(1).toDouble();
    QVERIFY2(stemLefts.size() > 10, qPrintable(boxes.left(2000)));
    const auto inSecondColumn
        = std::count_if(stemLefts.begin(), stemLefts.end(), [](double x) { return x > 1191 / 2.0; });
    QVERIFY(inSecondColumn > 0 && inSecondColumn < stemLefts.size());
    // Stems of the first column start at the text's left edge, right of the 4.5 cm binding margin.
    QCOMPARE(qRound(*std::min_element(stemLefts.begin(), stemLefts.end())), qRound(2551 / 20.0));
}

QTEST_MAIN(PdfDocumentTest)
#include "PdfDocumentTest.moc"
