/*
 * Drives the main window's add-questions button against bank workbooks copied into a fresh
 * temporary folder. It then checks what lands on the paper box, the question counter and the
 * warnings recorded by the fake dialogs. Each test gets a new folder and window from init, picks a
 * bank with choose, optionally sets the count box, and calls press. appended strips the start
 * template from the paper, and questions and splitNumber cut the added text into numbered
 * questions. cleanup destroys the window before the folder and resets the fake dialogs, so no
 * warnings or save choices carry into the next test.
 */
#include "FileBox.h"
#include "MainWindow.h"
#include "PaperBox.h"
#include "PaperText.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tesvora::app::FileBox;
using tesvora::app::MainWindow;
using tesvora::app::PaperBox;
using tesvora::app::test::FakeDialogs;
using tesvora::app::test::text;

// Pressing "加入题目" in the real window on real bank files.
class AddQuestionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appendsNumberedQuestionsAndGoesOnNumbering();
    void drawsEveryQuestionOnceThenWarns();
    void countThatIsNoPositiveNumberAsksForOne_data();
    void countThatIsNoPositiveNumberAsksForOne();
    void errorShowsItsReasonAndChangesNothing_data();
    void errorShowsItsReasonAndChangesNothing();
    void commandLineComposesTheSamePaperForASeed();
    void addingQuestionsAfterRemovalMakesTheKeyFromThePaperAgain();

private:
    void choose(const QString& fileName);
    void press();
    QString appended() const;
    // Looks up a line edit of the window by object name; findChild returns null when no child
    // carries that name.
    QLineEdit* box(const char* name) const { return m_window->findChild<QLineEdit*>(QString::fromUtf8(name)); }

    // Owns the temporary folder; cleanup resets it only after the window, so the window never
    // outlives the files it shows.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_bankFolder;
    // Handed to the window at construction; the window records its warnings here, and tests set
    // nextSave here before an export.
    FakeDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_window;
    // Points at a child of m_window, set in init, so it is valid only while m_window lives.
    PaperBox* m_paper = nullptr;
};

namespace {

QString fromCore(std::string_view core)
{
    // Built from the view's pointer and length rather than from a terminating null, which a
    // string_view need not have.
    return QString::fromUtf8(core.data(), qsizetype(core.size()));
}

// The questions of a paper text, each from its number to the next number at the start of a line.
QStringList questions(const QString& paper)
{
    // Splits before each number followed by a full-width colon, when that number starts the text
    // or follows a CRLF; the lookahead keeps the number in the next part while the CRLF is
    // consumed. It is static, so the pattern is compiled once.
    static const QRegularExpression start(text("(?:^|\r\n)(?=\\d+：)"));
    QStringList parts = paper.split(start, Qt::SkipEmptyParts);
    // Splitting consumed the CRLF that ended each question but the last, so it is put back; for
    // example "1：a\r\n2：b\r\n" gives "1：a\r\n" and "2：b\r\n".
    for (QString& part : parts) {
        if (!part.endsWith(text("\r\n")))
            part += text("\r\n");
    }
    return parts;
}

// The number a question starts with and the question without it.
std::pair<int, QString> splitNumber(const QString& question)
{
    // Cuts at the first full-width colon. The number is the part before it, and the question keeps
    // the colon, which is how the shape pattern and the expected texts begin.
    const qsizetype colon = question.indexOf(text("："));
    return { question.left(colon).toInt(), question.mid(colon) };
}

} // namespace

void AddQuestionsTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // The bank folder sits one level under the temporary root and is the folder the window is
    // opened on.
    m_bankFolder = m_root->path() + text("/Excel格式");
    QVERIFY(QDir().mkpath(m_bankFolder));
    // The three copies give the sample bank, a small bank whose four questions are checked below,
    // and a file that is not a workbook.
    const QString fixtures = text(TESVORA_FIXTURES);
    QVERIFY(QFile::copy(text(TESVORA_SAMPLE_BANK), m_bankFolder + text("/安全知识题库.xlsx")));
    QVERIFY(QFile::copy(fixtures + text("/draw/answer-past-z.xlsx"), m_bankFolder + text("/answer-past-z.xlsx")));
    QVERIFY(QFile::copy(fixtures + text("/not-a-workbook.doc"), m_bankFolder + text("/not-a-workbook.doc")));
    m_window = std::make_unique<MainWindow>(m_bankFolder, m_dialogs);
    m_paper = m_window->findChild<PaperBox*>(text("编辑框1"));
    QVERIFY(m_paper);
    // Showing the window and waiting for it to be exposed lets the later mouse clicks land on
    // laid-out widgets.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void AddQuestionsTest::cleanup()
{
    // The window goes first, while the folder it shows still exists.
    m_window.reset();
    m_root.reset();
    m_dialogs = FakeDialogs();
}

void AddQuestionsTest::choose(const QString& fileName)
{
    tesvora::app::test::chooseInFileList(*m_window, fileName);
    // Confirms the choice reached the window: the bank path is the bank folder, a slash and the
    // name.
    QCOMPARE(m_window->bankFilePath(), m_bankFolder + QLatin1Char('/') + fileName);
}

void AddQuestionsTest::press()
{
    // The click is handled before mouseClick returns, so the tests read counter, paper and
    // warnings right after press.
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮加题")), Qt::LeftButton);
    // The busy cursor of the press is gone once it returns.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// What the presses added after the start template.
QString AddQuestionsTest::appended() const
{
    const QString paper = QString::fromStdString(m_paper->paperText());
    const QString paperTemplate = fromCore(tesvora::paper::kPaperTemplate);
    // Any paper that does not begin with the template yields a marked text no expected value
    // matches, so a changed template fails visibly instead of cutting at the wrong place.
    return paper.startsWith(paperTemplate) ? paper.mid(paperTemplate.size()) : text("<template changed>") + paper;
}

void AddQuestionsTest::appendsNumberedQuestionsAndGoesOnNumbering()
{
    choose(text("安全知识题库.xlsx"));
    // The count box starts at 5, so the first press adds five questions and the second adds three,
    // numbered 6 to 8.
    QCOMPARE(box("编辑框题目数")->text(), text("5"));
    press();
    box("编辑框题目数")->clear();
    // Cleared and typed key by key, as a user would, rather than set directly.
    QTest::keyClicks(box("编辑框题目数"), QStringLiteral("3"));
    press();

    QCOMPARE(m_dialogs.warnings, QStringList());
    QCOMPARE(m_window->questionCounter(), 8);
    // Every question of the sample bank: number, label, question, four options, the answer line.
    static const QRegularExpression shape(
        text("^：【(单选|多选|判断)】[^\r\n]+\r\n(?:[A-D]\\. [^\r\n]+\r\n){2,4}正确答案：[A-D对错]+\r\n$"));
    // With 5 and then 3 drawn, the numbers must run from 1 to 8 without restarting at the second
    // press.
    const QStringList all = questions(appended());
    QCOMPARE(all.size(), 8);
    QSet<QString> distinct;
    for (int i = 0; i < all.size(); ++i) {
        const auto [number, question] = splitNumber(all[i]);
        QCOMPARE(number, i + 1);
        QVERIFY2(shape.match(question).hasMatch(), qPrintable(question));
        distinct.insert(question);
    }
    // Eight distinct texts show that no question was drawn twice across the two presses.
    QCOMPARE(distinct.size(), 8);
    // The caret waits after the last question, and the questions are no step to undo.
    QCOMPARE(m_paper->textCursor().position(), m_paper->document()->characterCount() - 1);
    QVERIFY(!m_paper->document()->isUndoAvailable());
}

void AddQuestionsTest::drawsEveryQuestionOnceThenWarns()
{
    choose(text("answer-past-z.xlsx"));
    // Pasted full-width digits count as digits.
    box("编辑框题目数")->setText(text("１０"));
    // The bank holds only four questions, fewer than the ten asked for, so the press adds all four
    // and warns.
    press();
    // The warning as it stands, then what the press did instead.
    const QString overRange = text("信息：|题目数超范围！\n");
    QCOMPARE(m_dialogs.warnings, QStringList { overRange + text("本表还剩 4 题，已全部加入。") });
    QCOMPARE(m_window->questionCounter(), 4);
    // Compared as a set because the draw order varies. The four cover a multi-line stem, eight
    // options, a judgement question with options A and C, and a fill-in question ending in a
    // character outside the basic plane.
    const QSet<QString> expected = {
        text("：【单选】哪一项是水的化学式？\r\nA. H2O\r\nB. CO2\r\nC. O2\r\nD. NaCl\r\n正确答案：A\r\n"),
        text("：【多选】第一行\r\n第二行\r\nA. 甲\r\nB. 乙\r\nC. 丙\r\nD. 丁\r\nE. 戊\r\nF. 己\r\nG. 庚\r\nH. "
             "辛\r\n正确答案：ACEG\r\n"),
        text("：【判断】没有序号的题目\r\nA. 对\r\nC. 错\r\n正确答案：对\r\n"),
        text("：【填空】最后一行的题目：𠮷\r\n正确答案：答案\r\n"),
    };
    QSet<QString> found;
    const QStringList all = questions(appended());
    for (int i = 0; i < all.size(); ++i) {
        const auto [number, question] = splitNumber(all[i]);
        // Numbering still runs 1 to 4 in the order drawn, whatever order the questions come in.
        QCOMPARE(number, i + 1);
        found.insert(question);
    }
    QCOMPARE(found, expected);

    // Nothing is left to draw: the warning again, and the paper stays as it is.
    const std::string paper = m_paper->paperText();
    box("编辑框题目数")->setText(text("1"));
    press();
    QCOMPARE(m_dialogs.warnings.size(), 2);
    QCOMPARE(m_dialogs.warnings.last(), overRange + text("本表的题目已全部抽完，没有加入题目。"));
    QCOMPARE(m_paper->paperText(), paper);
    QCOMPARE(m_window->questionCounter(), 4);
}

void AddQuestionsTest::countThatIsNoPositiveNumberAsksForOne_data()
{
    QTest::addColumn<QString>("count");
    // Each row is a count the window must refuse; the full-width minus row checks the sign, since
    // full-width digits are otherwise accepted.
    QTest::newRow("zero") << text("0");
    QTest::newRow("negative") << text("-3");
    QTest::newRow("full-width negative") << text("－1");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << text("ab");
}

void AddQuestionsTest::countThatIsNoPositiveNumberAsksForOne()
{
    QFETCH(QString, count);
    choose(text("安全知识题库.xlsx"));
    box("编辑框题目数")->setText(count);
    press();
    // Exactly one warning and nothing after the template: a refused count draws nothing and leaves
    // the counter at zero.
    QCOMPARE(m_dialogs.warnings, QStringList { text("信息：|请填写抽题数量（1 以上的整数）。") });
    QCOMPARE(appended(), QString());
    QCOMPARE(m_window->questionCounter(), 0);
}

void AddQuestionsTest::errorShowsItsReasonAndChangesNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("message");

    // Columns are the file to choose (empty for none), the sheet and heading-row texts, and a
    // fragment the warning must contain, in which %1 is replaced with the bank folder before
    // matching.
    QTest::newRow("no bank chosen") << QString() << "1"
                                    << "1" << text("请先在“题库选择”中双击选择题库文件。");
    QTest::newRow("not a workbook") << "not-a-workbook.doc"
                                    << "1"
                                    << "1" << text("无法打开题库：%1/not-a-workbook.doc\n");
    // A full-width 2 as the sheet number; the message quotes it as an ordinary 2 and lists the
    // sample bank's single sheet.
    QTest::newRow("sheet past the last") << text("安全知识题库.xlsx") << text("２") << "1"
                                         << text("题库中没有第 2 张表格。这个题库共有 1 "
                                                 "张表格：1“安全知识题库”。请在“表格选择”中填写 1 到 1 之间的数字。");
    QTest::newRow("heading row 0") << text("安全知识题库.xlsx") << "1"
                                   << "0" << text("表头所在行填的是 0，");
    // Row 99 lies past the 31 rows the sample sheet uses.
    QTest::newRow("heading row past the last") << text("安全知识题库.xlsx") << "1"
                                               << "99" << text("只用到第 31 行");
    // Row 2 of the sample sheet holds no answer heading, and the message points to row 1 instead.
    QTest::newRow("no answer heading")
        << text("安全知识题库.xlsx") << "1"
        << "2" << text("第 2 行中没有答案列的表头（如“答案”“正确答案”“参考答案”）。第 1 行像是表头");
}

void AddQuestionsTest::errorShowsItsReasonAndChangesNothing()
{
    QFETCH(QString, fileName);
    QFETCH(QString, sheet);
    QFETCH(QString, heading);
    QFETCH(QString, message);
    // The no-bank row skips this block, so its press runs with no file chosen and only the
    // template on the paper.
    if (!fileName.isEmpty()) {
        // Questions already on the paper, so that a changed counter or paper would show.
        choose(text("安全知识题库.xlsx"));
        box("编辑框题目数")->setText(text("2"));
        press();
        QCOMPARE(m_window->questionCounter(), 2);
        choose(fileName);
    }
    const std::string paper = m_paper->paperText();
    const qint32 counter = m_window->questionCounter();
    // Sheet and heading are set after choosing, right before the failing press.
    box("编辑框表格")->setText(sheet);
    box("编辑框表头")->setText(heading);
    press();
    // Exactly one warning: the setup press adds none, and the failing press adds one.
    QCOMPARE(m_dialogs.warnings.size(), 1);
    const QString shown = m_dialogs.warnings.constFirst();
    QVERIFY2(shown.startsWith(text("信息：|")), qPrintable(shown));
    // replace changes the fetched copy, so each row's %1 becomes the bank folder before the
    // containment check.
    QVERIFY2(shown.contains(message.replace(text("%1"), m_bankFolder)), qPrintable(shown));
    QCOMPARE(m_paper->paperText(), paper);
    QCOMPARE(m_window->questionCounter(), counter);
}

void AddQuestionsTest::commandLineComposesTheSamePaperForASeed()
{
    // The draws are seeded before any press, and the command line below gets the same seed, so
    // both draw the same questions.
    m_window->seedDraws(20240315);
    choose(text("安全知识题库.xlsx"));
    // The sample bank uses the count box's starting 5 and the small bank uses 10. The command line
    // repeats this as each bank path followed by 1, 1 and that count.
    press();
    choose(text("answer-past-z.xlsx"));
    box("编辑框题目数")->setText(text("10"));
    press();
    const QString sample = m_bankFolder + text("/安全知识题库.xlsx");
    const QString pastZ = m_bankFolder + text("/answer-past-z.xlsx");
    QProcess cli;
    cli.start(text(TESVORA_CLI),
        { text("compose"), text("--utf8"), text("--seed"), text("20240315"), sample, text("1"), text("1"), text("5"),
            pastZ, text("1"), text("1"), text("10") });
    // waitForFinished gives up after its default 30 seconds, which fails the check.
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    // The command line's standard output must equal the paper's bytes exactly.
    QCOMPARE(cli.readAllStandardOutput(), QByteArray::fromStdString(m_paper->paperText()));
}

QTEST_MAIN(AddQuestionsTest)
#include "AddQuestionsTest.moc"

void AddQuestionsTest::addingQuestionsAfterRemovalMakesTheKeyFromThePaperAgain()
{
    choose(text("answer-past-z.xlsx"));
    box("编辑框题目数")->setText(text("2"));
    press();
    // After this click the first two questions carry no answers.
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮去答案")), Qt::LeftButton);
    // The next press adds questions with answers: the key holds those, and none for the first two.
    press();
    const QString keyFile = m_root->filePath(text("答案.txt"));
    // The fake save dialog will answer with the key file path and choice 0; emitting the paper's
    // signal starts the export directly.
    m_dialogs.nextSave = tesvora::app::SaveChoice { keyFile, 0 };
    emit m_paper->exportKeyRequested();
    QProcess iconv;
    // The key file is written in GB18030, so iconv converts it to UTF-8 before the text is
    // searched.
    iconv.start(text("iconv"), { text("-f"), text("GB18030"), text("-t"), text("UTF-8"), keyFile });
    QVERIFY(iconv.waitForFinished());
    const QString grid = QString::fromUtf8(iconv.readAllStandardOutput());
    // Questions 1 and 2 must be marked （无）, and question 3, added by the later press, must not be.
    QVERIFY2(grid.contains(text("1.（无）")) && grid.contains(text("2.（无）")) && !grid.contains(text("3.（无）")),
        qPrintable(grid));
}
