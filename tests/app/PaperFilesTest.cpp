// The paper saved as text, Word and PDF, its answer key, printing and shortcuts, in the real
// window; every file read back by a reader that knows nothing of how it was written.
#include "MainWindow.h"
#include "PaperBox.h"
#include "SaveFile.h"
#include "TestSupport.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tesvora::app::MainWindow;
using tesvora::app::PaperBox;
using tesvora::app::SaveChoice;
using tesvora::app::test::FakeDialogs;
using tesvora::app::test::FileSizeLimit;
using tesvora::app::test::text;
using tesvora::paper::PaperFormat;

// Each test saves or exports the fixed paper through the real window and checks the file with an
// outside reader, so a writer and its check cannot share a mistake.
class PaperFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offersTheFourTypesInOrder();
    void formatFollowsTheTypeAndTheTypedExtension_data();
    void formatFollowsTheTypeAndTheTypedExtension();
    void savesEachFormatForItsReader_data();
    void savesEachFormatForItsReader();
    void aFailedWriteKeepsTheOldFileInEveryFormat_data();
    void aFailedWriteKeepsTheOldFileInEveryFormat();
    void exportsTheAnswerKey_data();
    void exportsTheAnswerKey();
    void saysSoWhenThePaperHoldsNoAnswer();
    void keyOutlivesRemovingTheAnswersUntilResetOrAdding();
    void pageSetupReachesWordPdfAndThePreview();
    void printsThroughThePreview_data();
    void printsThroughThePreview();
    void contextMenuKeepsQtsEntriesAndAddsOurs();
    void ctrlSPressesSave();

private:
    // Clicks the save button with the dialog scripted to answer the path and type; the path is
    // returned whether or not a file was written.
    QString save(const QString& name, int typeIndex);

    // Doubles as the bank folder, so saved files are the only files in it.
    std::unique_ptr<QTemporaryDir> m_root;
    FakeDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_window;
    // Not owned: it points into m_window and is found again in each init.
    PaperBox* m_paper = nullptr;
};

namespace {

// Fifteen lines: heading, name line, blank, then four questions each followed by its answer line,
// giving the key A, AB, 错, C; the last question holds Hangul text.
const QStringList kPaperLines { text("某月某岗位考试题"),
    text("姓名：___________ 时间：_____________ 得分：____________"), QString(),
    text("1：【单选】灭火器的压力表指针在绿区表示？"), text("A、正常"), text("B、欠压"), text("正确答案：A"),
    text("2：【多选】哪些颜色用于安全标志？"), text("A、绿色"), text("B、红色"), text("正确答案：AB"),
    text("3：【判断】电器着火可以用水扑救。"), text("正确答案：错"), text("4：【单选】“한국”怎么读？"),
    text("正确答案：C") };

// For {"a", "b"} it gives "a\r\nb\r\n": CRLF between lines and after the last one.
std::string paperOf(const QStringList& lines)
{
    return (lines.join(text("\r\n")) + text("\r\n")).toStdString();
}

// What `program` prints for `arguments`; "" with a warning when it fails.
QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A failure and its standard error are logged, and the empty result then fails the caller's
    // comparison.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments << "failed:" << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// The file's lines as its independent reader gives them: iconv for text, python-docx for Word,
// pdftotext for PDF (white space inside a line left out, footers dropped, options side by side on one line).
QStringList readBack(const QString& path, PaperFormat format)
{
    // iconv decodes from GB18030 independently of the program's own encoder.
    if (format == PaperFormat::Text) {
        const QString decoded = QString::fromUtf8(run(QStringLiteral("iconv"),
            { QStringLiteral("-f"), QStringLiteral("GB18030"), QStringLiteral("-t"), QStringLiteral("UTF-8"), path }));
        QStringList lines = decoded.split(text("\r\n"));
        // The final CRLF leaves an empty last element: "a\r\nb\r\n" splits into "a", "b", "" and
        // returns "a", "b".
        lines.removeLast();
        return lines;
    }
    if (format == PaperFormat::Docx) {
        const QJsonObject facts
            = QJsonDocument::fromJson(run(QStringLiteral(TESVORA_PYTHON), { QStringLiteral(TESVORA_READ_DOCX), path }))
                  .object();
        // Paragraphs and the cells of option tables, in reading order.
        QStringList lines;
        // The script's JSON is expected to hold its lines under "reading_order".
        for (const QJsonValue& line : facts[QStringLiteral("reading_order")].toArray())
            lines << line.toString();
        return lines;
    }
    // In rows as on the page, so options side by side stay in their order on one line.
    QString pdfText = QString::fromUtf8(
        run(QStringLiteral(TESVORA_PDFTOTEXT), { QStringLiteral("-layout"), path, QStringLiteral("-") }));
    pdfText.remove(QRegularExpression(text("第\\s*\\d+\\s*页\\s*共\\s*\\d+\\s*页")));
    QStringList lines;
    for (QString line : pdfText.split(QLatin1Char('\n')))
        lines << line.remove(QRegularExpression(QStringLiteral("\\s")));
    lines.removeAll(QString());
    return lines;
}

// Normalises expected lines the same way readBack normalises what pdftotext gives.
QStringList withoutBlanks(QStringList lines)
{
    for (QString& line : lines)
        line.remove(QRegularExpression(QStringLiteral("\\s")));
    lines.removeAll(QString());
    return lines;
}

// What a PDF reader must give for `lines`: all their text in order, blanks left out.
QString pdfTextOf(const QStringList& lines)
{
    // Joining removes line breaks, so PDF text compares equal however the page wrapped it:
    // {"A、正常", "B、欠压"} gives "A、正常B、欠压".
    return withoutBlanks(lines).join(QString());
}

// The page facts python-docx reads from the Word file at `path`.
QJsonObject docxFacts(const QString& path)
{
    // Parses the same script output as readBack, for its page facts instead of its lines.
    return QJsonDocument::fromJson(run(QStringLiteral(TESVORA_PYTHON), { QStringLiteral(TESVORA_READ_DOCX), path }))
        .object();
}

// The sentinel makes an unopenable file compare unequal to any expected content.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

void PaperFilesTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_dialogs = FakeDialogs();
    // Tests read the print preview's PDF back from this path.
    m_dialogs.previewFile = m_root->filePath(QStringLiteral("preview.pdf"));
    m_window = std::make_unique<MainWindow>(m_root->path(), m_dialogs);
    m_paper = m_window->findChild<PaperBox*>(text("编辑框1"));
    QVERIFY(m_paper);
    // The paper is set before the window shows, so every test starts from kPaperLines.
    m_paper->setPaperText(paperOf(kPaperLines));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void PaperFilesTest::cleanup()
{
    // The window goes first so the folder is removed only after it is closed.
    m_window.reset();
    m_root.reset();
}

// Saves the paper as `name` in the folder with type `typeIndex` selected; the path answered.
QString PaperFilesTest::save(const QString& name, int typeIndex)
{
    const QString path = m_root->filePath(name);
    m_dialogs.nextSave = SaveChoice { path, typeIndex };
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮保存")), Qt::LeftButton);
    return path;
}

// A paper save has no title of its own, unlike the key export, whose title is checked elsewhere.
void PaperFilesTest::offersTheFourTypesInOrder()
{
    save(text("卷.doc"), 0);
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    QCOMPARE(m_dialogs.saveRequests[0].types,
        QStringList({ text("试卷文本 (*.doc)"), text("纯文本 (*.txt)"), text("Word 文档 (*.docx)"),
            text("PDF 文档 (*.pdf)") }));
    QCOMPARE(m_dialogs.saveRequests[0].selectedType, 0);
    QCOMPARE(m_dialogs.saveRequests[0].title, QString());
    // The next dialog opens on the last file with its type selected.
    save(text("卷.pdf"), 3);
    save(text("卷2.pdf"), 3);
    // The third dialog proposes the second save's full path and selects its type.
    QCOMPARE(m_dialogs.saveRequests[2].proposedName, m_root->filePath(text("卷.pdf")));
    QCOMPARE(m_dialogs.saveRequests[2].selectedType, 3);
}

void PaperFilesTest::formatFollowsTheTypeAndTheTypedExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("format");
    // Without an extension the selected type's extension is added; a known extension typed in any
    // case decides the format over the type; an unknown one is kept and the type decides.
    QTest::newRow("no extension, Word type") << text("卷") << 2 << text("卷.docx") << int(PaperFormat::Docx);
    QTest::newRow("no extension, plain text type") << text("卷") << 1 << text("卷.txt") << int(PaperFormat::Text);
    QTest::newRow("typed .pdf beats the paper type") << text("卷.pdf") << 0 << text("卷.pdf") << int(PaperFormat::Pdf);
    QTest::newRow("typed .DOCX beats the PDF type")
        << text("卷.DOCX") << 3 << text("卷.DOCX") << int(PaperFormat::Docx);
    QTest::newRow("typed .doc beats the Word type") << text("卷.doc") << 2 << text("卷.doc") << int(PaperFormat::Text);
    QTest::newRow("unknown extension kept, type decides")
        << text("卷.2024") << 3 << text("卷.2024") << int(PaperFormat::Pdf);
}

void PaperFilesTest::formatFollowsTheTypeAndTheTypedExtension()
{
    QFETCH(QString, typed);
    QFETCH(int, typeIndex);
    QFETCH(QString, written);
    QFETCH(int, format);
    save(typed, typeIndex);
    QVERIFY2(m_dialogs.warnings.isEmpty(), qPrintable(m_dialogs.warnings.join(QLatin1Char('\n'))));
    // Exactly one file, under the expected name, so no second file with an added extension
    // appears.
    QCOMPARE(QDir(m_root->path()).entryList(QDir::Files), QStringList { written });
    const QByteArray bytes = fileBytes(m_root->filePath(written));
    // PDF files start with "%PDF" and Word files, being zip archives, with "PK\x03\x04"; text
    // files start with the same heading bytes PaperCommandsTest checks.
    const QByteArray magic = format == int(PaperFormat::Pdf) ? "%PDF"
        : format == int(PaperFormat::Docx)                   ? "PK\x03\x04"
                                                             : "\xC4\xB3\xD4\xC2";
    QVERIFY2(bytes.startsWith(magic), bytes.left(8).toHex().constData());
}

void PaperFilesTest::savesEachFormatForItsReader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QStringList>("lines");
    // 3 + 80 × 3 = 243 lines, enough that a PDF must run over more than one page.
    QStringList longPaper = kPaperLines.mid(0, 3);
    for (int i = 1; i <= 80; ++i)
        longPaper << text("%1：【单选】第%1题").arg(i) << text("A、是") << text("正确答案：A");
    const QStringList lineBreak
        = kPaperLines.mid(0, 3) + QStringList { text("1：【填空】两行之一"), text("两行之二"), text("正确答案：甲") };
    const struct {
        const char* name;
        QStringList lines;
    } papers[] = { { "template", kPaperLines.mid(0, 3) }, { "questions", kPaperLines }, { "long", longPaper },
        { "line break", lineBreak } };
    const struct {
        const char* name;
        int type;
    } types[] = { { "doc", 0 }, { "txt", 1 }, { "docx", 2 }, { "pdf", 3 } };
    // Four papers times four types make 16 rows, named like "long as pdf".
    for (const auto& paper : papers) {
        for (const auto& type : types)
            QTest::addRow("%s as %s", paper.name, type.name)
                << text("卷.") + text(type.name) << type.type << paper.lines;
    }
}

void PaperFilesTest::savesEachFormatForItsReader()
{
    QFETCH(QString, name);
    QFETCH(int, typeIndex);
    QFETCH(QStringList, lines);
    m_paper->setPaperText(paperOf(lines));
    const QString path = save(name, typeIndex);
    QVERIFY2(m_dialogs.warnings.isEmpty(), qPrintable(m_dialogs.warnings.join(QLatin1Char('\n'))));
    QVERIFY(!m_window->hasUnsavedChanges());
    // The format comes from the program's own table at the selected index, so the type order
    // checked above holds here too.
    const PaperFormat format = tesvora::app::paperFileTypes()[typeIndex].format;
    const QStringList read = readBack(path, format);
    // PDF text is compared as one joined string, since the readers break lines differently.
    if (format == PaperFormat::Pdf)
        QCOMPARE(read.join(QString()), pdfTextOf(lines));
    else
        QCOMPARE(read, lines);
    if (format == PaperFormat::Pdf) {
        const QString info = QString::fromUtf8(run(QStringLiteral(TESVORA_PDFINFO), { path }));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        // Only the long paper, at 243 lines, exceeds 100 lines; every other paper must fit on one
        // page.
        QCOMPARE(pages > 1, lines.size() > 100);
        const QString fonts = QString::fromUtf8(run(QStringLiteral(TESVORA_PDFFONTS), { path }));
        // In pdffonts output the last three columns must read yes, either, yes: a CJK font that is
        // embedded, subset or not, and mapped to Unicode.
        QVERIFY2(fonts.contains(QRegularExpression(
                     QStringLiteral("(UMing|WenQuanYi|CJK|Song)\\S*\\s.*\\syes\\s+(yes|no)\\s+yes\\s"))),
            qPrintable(fonts));
    }
}

void PaperFilesTest::aFailedWriteKeepsTheOldFileInEveryFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typeIndex");
    QTest::newRow("doc") << text("卷.doc") << 0;
    QTest::newRow("txt") << text("卷.txt") << 1;
    QTest::newRow("docx") << text("卷.docx") << 2;
    QTest::newRow("pdf") << text("卷.pdf") << 3;
}

void PaperFilesTest::aFailedWriteKeepsTheOldFileInEveryFormat()
{
    QFETCH(QString, name);
    QFETCH(int, typeIndex);
    QStringList lines = kPaperLines;
    // 300 extra lines make every format larger than the 2048-byte limit below.
    for (int i = 0; i < 300; ++i)
        lines << text("题目的正文，足够长，使每一种文件都超过限度。");
    m_paper->setPaperText(paperOf(lines));
    const QString path = m_root->filePath(name);
    const QByteArray old("an older paper");
    QFile oldFile(path);
    QVERIFY(oldFile.open(QIODevice::WriteOnly) && oldFile.write(old) == old.size());
    oldFile.close();
    // The old file is already written, so a skipped row leaves the same state as a run row.
    if (!tesvora::app::test::kCanLimitFileSize)
        QSKIP("a full disk is stood in for by RLIMIT_FSIZE, which Windows lacks");
    {
        // As on a full disk: the new file cannot grow past 2 KiB.
        const FileSizeLimit limit(2048);
        // The limit lives only for this block, so reading back afterwards is not limited.
        save(name, typeIndex);
    }
    QCOMPARE(fileBytes(path), old);
    // No partial or temporary file may remain beside the old one.
    QCOMPARE(QDir(m_root->path()).entryList(QDir::Files), QStringList { name });
    QCOMPARE(m_dialogs.warnings.size(), 1);
    QVERIFY2(m_dialogs.warnings[0].contains(QDir::toNativeSeparators(path)), qPrintable(m_dialogs.warnings[0]));
    QVERIFY(m_window->hasUnsavedChanges());
}

void PaperFilesTest::exportsTheAnswerKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<int>("format");
    // The key dialog offers three types, so its indices differ from the paper's: 0 is text, 1
    // Word, 2 PDF.
    QTest::newRow("txt") << text("答案.txt") << 0 << int(PaperFormat::Text);
    QTest::newRow("docx") << text("答案.docx") << 1 << int(PaperFormat::Docx);
    // No extension is typed, so the test reads whatever single file was written.
    QTest::newRow("pdf") << text("答案") << 2 << int(PaperFormat::Pdf);
}

void PaperFilesTest::exportsTheAnswerKey()
{
    QFETCH(QString, name);
    QFETCH(int, typeIndex);
    QFETCH(int, format);
    m_dialogs.nextSave = SaveChoice { m_root->filePath(name), typeIndex };
    // The signal is emitted directly, the same path the menu entry takes.
    emit m_paper->exportKeyRequested();
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    const auto& request = m_dialogs.saveRequests[0];
    QCOMPARE(request.title, text("导出答案表"));
    QCOMPARE(request.proposedName, text("参考答案.txt"));
    QCOMPARE(
        request.types, QStringList({ text("纯文本 (*.txt)"), text("Word 文档 (*.docx)"), text("PDF 文档 (*.pdf)") }));
    QVERIFY2(m_dialogs.warnings.isEmpty(), qPrintable(m_dialogs.warnings.join(QLatin1Char('\n'))));
    // The folder held no file before, so the first entry is the one just written.
    const QString written = QDir(m_root->path()).entryList(QDir::Files).value(0);
    // The text lines up its columns with spaces; Word and PDF put each answer in a cell of a grid.
    const QString title = text("某月某岗位考试题 参考答案");
    const QStringList read = readBack(m_root->filePath(written), PaperFormat(format));
    if (format == int(PaperFormat::Pdf))
        QCOMPARE(read.join(QString()), pdfTextOf({ title, text("1.A 2.AB 3.错 4.C") }));
    else if (format == int(PaperFormat::Docx))
        QCOMPARE(read, QStringList({ title, text("1.A"), text("2.AB"), text("3.错"), text("4.C") }));
    else
        QCOMPARE(read, QStringList({ title, text("1.A   2.AB  3.错  4.C") }));
    // Exporting the key is not saving the paper.
    QVERIFY(m_window->hasUnsavedChanges());
}

void PaperFilesTest::saysSoWhenThePaperHoldsNoAnswer()
{
    // mid(0, 6) ends before the first answer line, so removing answers finds nothing to remember,
    // and the next paper's essay question has no answer either.
    m_paper->setPaperText(paperOf(kPaperLines.mid(0, 6)));
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮去答案")), Qt::LeftButton);
    m_paper->setPaperText(paperOf(kPaperLines.mid(0, 3) + QStringList { text("1：【问答】甲") }));
    emit m_paper->exportKeyRequested();
    // With no answer anywhere no dialog opens; only an information warning is shown.
    QVERIFY(m_dialogs.saveRequests.isEmpty());
    QCOMPARE(m_dialogs.warnings.size(), 1);
    QVERIFY2(m_dialogs.warnings[0].startsWith(text("信息：|")) && m_dialogs.warnings[0].contains(text("没有")),
        qPrintable(m_dialogs.warnings[0]));
}

void PaperFilesTest::keyOutlivesRemovingTheAnswersUntilResetOrAdding()
{
    // Exports the key as text (index 0) and returns it as iconv reads it.
    auto exportKey = [&](const QString& name) {
        m_dialogs.nextSave = SaveChoice { m_root->filePath(name), 0 };
        emit m_paper->exportKeyRequested();
        return readBack(m_root->filePath(name), PaperFormat::Text);
    };
    const QStringList key { text("某月某岗位考试题 参考答案"), text("1.A   2.AB  3.错  4.C") };
    // The key is taken from the answers as they are removed, so it can be exported after they are
    // gone from the paper.
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮去答案")), Qt::LeftButton);
    QVERIFY(!QString::fromStdString(m_paper->paperText()).contains(text("正确答案")));
    QCOMPARE(exportKey(text("删除后.txt")), key);
    // A second press takes nothing more off and keeps the key of the first.
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮去答案")), Qt::LeftButton);
    QCOMPARE(exportKey(text("再删后.txt")), key);
    QVERIFY(m_dialogs.warnings.isEmpty());
    // A reset forgets them: the new paper has no answer.
    m_dialogs.nextUnsavedAnswer = tesvora::app::UnsavedAnswer::Discard;
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮重置")), Qt::LeftButton);
    emit m_paper->exportKeyRequested();
    // Exporting now warns instead of opening a dialog.
    QCOMPARE(m_dialogs.warnings.size(), 1);
}

void PaperFilesTest::pageSetupReachesWordPdfAndThePreview()
{
    // Start-up uses the default page setup.
    QCOMPARE(m_window->pageSetup(), tesvora::paper::PageSetup());
    m_dialogs.nextPageSetup = tesvora::paper::PageSetup { tesvora::paper::PageSize::A3Landscape, true };
    std::unique_ptr<QMenu> menu(m_paper->createContextMenu());
    menu->findChild<QAction*>(text("页面设置"))->trigger();
    // The dialog is opened with the setup in force at the time, the default.
    QCOMPARE(m_dialogs.pageSetupAsked, QList<tesvora::paper::PageSetup> { tesvora::paper::PageSetup() });
    QCOMPARE(m_window->pageSetup(), *m_dialogs.nextPageSetup);
    // Cancelled, the dialog changes nothing.
    m_dialogs.nextPageSetup.reset();
    menu->findChild<QAction*>(text("页面设置"))->trigger();
    QCOMPARE(m_window->pageSetup().size, tesvora::paper::PageSize::A3Landscape);

    const QJsonObject word = docxFacts(save(text("卷.docx"), 2));
    const QJsonObject page = word[QStringLiteral("page")].toObject();
    // A3 landscape is 420 mm wide, which python-docx reads from the Word file.
    QCOMPARE(page[QStringLiteral("width_mm")].toInt(), 420);
    QCOMPARE(page[QStringLiteral("columns")].toInt(), 2);
    QVERIFY(word[QStringLiteral("binding")].isObject());
    const QString pdfInfo = QString::fromUtf8(run(QStringLiteral(TESVORA_PDFINFO), { save(text("卷.pdf"), 3) }));
    QVERIFY2(pdfInfo.contains(QStringLiteral("(A3)")), qPrintable(pdfInfo));
    m_dialogs.previewFile = m_root->filePath(text("preview-a3.pdf"));
    // The preview is written as a PDF to previewFile; it must follow the page setup too.
    m_window->PrintPaper();
    const QString previewInfo = QString::fromUtf8(run(QStringLiteral(TESVORA_PDFINFO), { m_dialogs.previewFile }));
    QVERIFY2(previewInfo.contains(QStringLiteral("(A3)")), qPrintable(previewInfo));
    // The text file is the paper's text, whatever the pages.
    QCOMPARE(readBack(save(text("卷.txt"), 1), PaperFormat::Text), kPaperLines);
}

void PaperFilesTest::printsThroughThePreview_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+P") << text("shortcut");
    QTest::newRow("context menu") << text("menu");
}

void PaperFilesTest::printsThroughThePreview()
{
    QFETCH(QString, how);
    if (how == text("shortcut")) {
        // The Ctrl+P shortcut reaches the paper only while the window is active.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_paper, Qt::Key_P, Qt::ControlModifier);
    } else {
        std::unique_ptr<QMenu> menu(m_paper->createContextMenu());
        QAction* print = menu->findChild<QAction*>(text("打印"));
        QVERIFY(print);
        print->trigger();
    }
    // Either way the preview is shown exactly once.
    QCOMPARE(m_dialogs.previews, 1);
    // What the preview showed is what prints: the paper on A4 pages.
    QCOMPARE(readBack(m_dialogs.previewFile, PaperFormat::Pdf).join(QString()), pdfTextOf(kPaperLines));
    // Without a page setup the preview uses A4.
    QVERIFY(QString::fromUtf8(run(QStringLiteral(TESVORA_PDFINFO), { m_dialogs.previewFile }))
                .contains(QStringLiteral("(A4)")));
}

void PaperFilesTest::contextMenuKeepsQtsEntriesAndAddsOurs()
{
    // The menu is owned here, so it is deleted when the test ends.
    std::unique_ptr<QMenu> menu(m_paper->createContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text();
    }
    // The last four entries, separators skipped, are the program's own; since there are more than
    // five in all, Qt's standard editing entries stay before them.
    QCOMPARE(entries.mid(entries.size() - 4),
        QStringList({ text("打印…"), text("页面设置…"), text("导出答案表…"), text("关于本卷…") }));
    QVERIFY(menu->toolTipsVisible());
    // findChild matches object names, which lack the ellipsis of the shown texts.
    QVERIFY2(menu->findChild<QAction*>(text("导出答案表"))->toolTip().contains(text("删除答案")),
        qPrintable(menu->findChild<QAction*>(text("导出答案表"))->toolTip()));
    QVERIFY2(entries.size() > 5, qPrintable(entries.join(QLatin1Char('|'))));
    // The print entry uses the platform's standard Print shortcut.
    QCOMPARE(menu->findChild<QAction*>(text("打印"))->shortcut(), QKeySequence(QKeySequence::Print));
    m_dialogs.nextSave = SaveChoice { m_root->filePath(text("答案.txt")), 0 };
    menu->findChild<QAction*>(text("导出答案表"))->trigger();
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
}

void PaperFilesTest::ctrlSPressesSave()
{
    auto* saveButton = m_window->findChild<QPushButton*>(text("按钮保存"));
    // The tooltip names the shortcut in the platform's native text, so the check holds on every
    // platform.
    QVERIFY2(saveButton->toolTip().contains(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)),
        qPrintable(saveButton->toolTip()));
    // Ctrl+S reaches the button only while the window is active.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_dialogs.nextSave = SaveChoice { m_root->filePath(text("卷.doc")), 0 };
    QTest::keyClick(m_paper, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    QVERIFY(QFileInfo::exists(m_root->filePath(text("卷.doc"))));
    // Saving through the shortcut marks the paper saved, as the button does.
    QVERIFY(!m_window->hasUnsavedChanges());
}

// QTEST_MAIN provides a main that creates the QApplication the widgets need.
QTEST_MAIN(PaperFilesTest)
#include "PaperFilesTest.moc"
