// The PDF writer read back by poppler's tools, which know nothing of how it was written.
#include "PdfDocument.h"
#include "SamplePapers.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

class PdfDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void readsBackTextFontsAndPages_data();
    void readsBackTextFontsAndPages();
    void laidOutLikeTheWordDocument();
    void drawsCharactersOfTheExtensionPlanes();

private:
    // Writes `text` as a PDF file and gives its path.
    QString writePdf(const std::string& text, const QString& name)
    {
        const auto bytes = tesvora::print::pdfDocument(text);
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
    QString text = run(QStringLiteral(TESVORA_PDFTOTEXT), { path, QStringLiteral("-") });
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

QTEST_MAIN(PdfDocumentTest)
#include "PdfDocumentTest.moc"
