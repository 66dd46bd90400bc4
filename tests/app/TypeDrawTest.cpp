/*
 * These tests cover the by-type draw button in a real MainWindow over a temporary bank folder
 * holding a fixture workbook and the sample bank. FakeDialogs answers every dialog, and each test
 * sets answerTypeDraw to work the real TypeDrawDialog's boxes before pressing the button. init
 * builds a fresh folder and window for each test, and cleanup drops them before replacing the
 * fake. Results are read back from the paper box's text through regex helpers for section
 * headings, total lines and question numbers. One test checks that the command-line tool composes
 * the same bytes for the same seed.
 */
#include "FileBox.h"
#include "MainWindow.h"
#include "PaperBox.h"
#include "PaperText.h"
#include "TestSupport.h"
#include "TypeDrawDialog.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tesvora::app::FileBox;
using tesvora::app::MainWindow;
using tesvora::app::PaperBox;
using tesvora::app::TypeDrawDialog;
using tesvora::app::test::FakeDialogs;
using tesvora::app::test::text;

// "按题型抽题" in the real window on a real bank: the dialog's boxes set as a teacher would.
class TypeDrawTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogListsTypesWithCountsAndProposedScores();
    void countsStopAtWhatATypeHasAndTheTotalFollowsTheBoxes();
    void appendsSectionsInTheOrderSetAndRemovalKeepsTheirLines();
    void secondPressGoesOnAndResetStartsAgain();
    void cancelAndErrorsChangeNothing();
    void commandLineComposesTheSamePaperForASeed();
    void buttonLiesInTheFreeSpaceAndComesLastInTheTabOrder();

private:
    void choose(const QString& fileName);
    void press();
    QString paper() const { return QString::fromStdString(m_paper->paperText()); }

    // This is held by pointer, so each init gets a new folder and cleanup can delete it once the
    // window is gone.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_bankFolder;
    // The window is built over this fake, and cleanup destroys the window before the fake is
    // replaced.
    FakeDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_window;
    // This is a non-owning pointer into the window's children, and it is stale after cleanup
    // resets the window.
    PaperBox* m_paper = nullptr;
};

namespace {

// The boxes of a type's row in the dialog's table.
struct RowBoxes {
    QSpinBox* count = nullptr;
    QDoubleSpinBox* score = nullptr;
};

// It finds the type in column 0 of "题型表" and takes the count box from column 2 and the score box
// from column 3. If the table or row is missing, it returns null boxes, and callers dereference
// them unchecked.
RowBoxes rowBoxes(const TypeDrawDialog& dialog, const QString& type)
{
    auto* table = dialog.findChild<QTableWidget*>(text("题型表"));
    for (int row = 0; table && row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == type)
            return { qobject_cast<QSpinBox*>(table->cellWidget(row, 2)),
                qobject_cast<QDoubleSpinBox*>(table->cellWidget(row, 3)) };
    }
    return {};
}

// A score box's value as a number, or the words it shows at its special value.
QString scoreShown(const QDoubleSpinBox& box)
{
    // A spin box shows its special text only at its minimum. For example, the multiple-choice row
    // with mixed bank scores reads "按题库分值" instead of its minimum number.
    const bool special = box.value() == box.minimum() && !box.specialValueText().isEmpty();
    return special ? box.specialValueText() : QString::number(box.value());
}

// The section headings and total lines of a paper, in order.
QStringList structureLines(const QString& paper)
{
    // The pattern matches heading lines such as "一、…" and total lines starting "（本次共". The paper
    // uses CRLF, and '\r' is removed first so it does not end up inside each captured line.
    static const QRegularExpression line(
        text("^(?:[一二三四五六七八九十]+、|（本次共).*$"), QRegularExpression::MultilineOption);
    QStringList lines;
    for (auto it = line.globalMatch(QString(paper).remove(QLatin1Char('\r'))); it.hasNext();)
        lines << it.next().captured();
    return lines;
}

// The numbers the paper's questions start with, in order.
QList<int> questionNumbers(const QString& paper)
{
    // Only a line that starts with digits and a full-width colon counts as a question, and the
    // digits are captured.
    static const QRegularExpression number(text("^(\\d+)："), QRegularExpression::MultilineOption);
    QList<int> numbers;
    for (auto it = number.globalMatch(QString(paper).remove(QLatin1Char('\r'))); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    return numbers;
}

} // namespace

// The fixture and sample bank are copied into a folder named Excel格式, and the window is opened on
// it. The window is shown and exposed so that clicks, focus and geometry behave as on screen.
void TypeDrawTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_bankFolder = m_root->path() + text("/Excel格式");
    QVERIFY(QDir().mkpath(m_bankFolder));
    QVERIFY(QFile::copy(text(TESVORA_FIXTURES "/draw/types.xlsx"), m_bankFolder + text("/types.xlsx")));
    QVERIFY(QFile::copy(text(TESVORA_SAMPLE_BANK), m_bankFolder + text("/安全知识题库.xlsx")));
    m_window = std::make_unique<MainWindow>(m_bankFolder, m_dialogs);
    m_paper = m_window->findChild<PaperBox*>(text("编辑框1"));
    QVERIFY(m_paper);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// The window goes first, while the folder it reads still exists. The fake is reset last so that
// recorded requests and queued answers do not reach the next test.
void TypeDrawTest::cleanup()
{
    m_window.reset();
    m_root.reset();
    m_dialogs = FakeDialogs();
}

void TypeDrawTest::choose(const QString& fileName)
{
    tesvora::app::test::chooseInFileList(*m_window, fileName);
    QCOMPARE(m_window->bankFilePath(), m_bankFolder + QLatin1Char('/') + fileName);
}

void TypeDrawTest::press()
{
    // After the press returns, no override cursor may still be set.
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮按题型")), Qt::LeftButton);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TypeDrawTest::dialogListsTypesWithCountsAndProposedScores()
{
    choose(text("types.xlsx"));
    QStringList order;
    QStringList shown;
    // This records each type's count maximum (how many questions it has) and its shown score, then
    // cancels.
    m_dialogs.answerTypeDraw = [&](TypeDrawDialog& dialog) {
        order = dialog.typeOrder();
        for (const QString& type : order) {
            const RowBoxes boxes = rowBoxes(dialog, type);
            shown << text("%1 %2 %3").arg(type).arg(boxes.count->maximum()).arg(scoreShown(*boxes.score));
        }
        return false;
    };
    press();
    QCOMPARE(m_dialogs.typeDrawRequests.size(), 1);
    QCOMPARE(m_dialogs.typeDrawRequests[0].sheetName, text("按题型"));
    // Spellings merged, a numeric type cell and a blank one told from the answer; a score shared by
    // every question of a type proposed, mixed scores left to the bank, none at all proposing 1.
    const QStringList expected = { text("单选题 4 2"), text("多选题 3 按题库分值"), text("判断题 2 0.5"),
        text("填空题 1 1.5"), text("简答题 2 1"), text("案例分析题 1 10") };
    QCOMPARE(shown, expected);
    // A cancelled dialog leaves the paper as the empty template.
    QCOMPARE(paper(), QString::fromUtf8(tesvora::paper::kPaperTemplate.data()));

    // A sheet without a type column: types told from the answers.
    m_window->findChild<QLineEdit*>(text("编辑框表格"))->setText(text("2"));
    press();
    QCOMPARE(m_dialogs.typeDrawRequests.size(), 2);
    QCOMPARE(order, (QStringList { text("单选题"), text("多选题"), text("判断题"), text("其他") }));
    QCOMPARE(
        shown.mid(6), (QStringList { text("单选题 3 1"), text("多选题 1 1"), text("判断题 7 1"), text("其他 2 1") }));
}

void TypeDrawTest::countsStopAtWhatATypeHasAndTheTotalFollowsTheBoxes()
{
    choose(text("types.xlsx"));
    QStringList totals;
    std::vector<tesvora::bank::SectionRequest> asked;
    m_dialogs.answerTypeDraw = [&](TypeDrawDialog& dialog) {
        auto* total = dialog.findChild<QLabel*>(text("合计"));
        totals << total->text();
        // A count of 9 is clamped to the 4 the type has, so the total reads 4 questions × 2 = 8.
        dialog.setSection(text("单选题"), 9, 2);
        totals << total->text();
        RowBoxes judge = rowBoxes(dialog, text("判断题"));
        // Judgement keeps its proposed 0.5 score, so 2 more questions add 1 point: 6 questions and
        // 9 points.
        judge.count->setValue(2);
        totals << total->text();
        // Multiple-choice sits at its special score, so its 2 questions add to the count but not
        // to the points, and the total gains the "另有" clause.
        rowBoxes(dialog, text("多选题")).count->setValue(2);
        totals << total->text();
        asked = dialog.sections();
        return false;
    };
    press();
    // 9 asked for holds at the 4 the type has, so the press is never refused for too many.
    QCOMPARE(totals,
        (QStringList { text("共 0 题，满分 0 分"), text("共 4 题，满分 8 分"), text("共 6 题，满分 9 分"),
            text("共 8 题，满分 9 分，另有 2 题按题库分值计分") }));
    // Sections come out in table order, not the order they were set. Scores are in tenths, so 2
    // points is 20 and 0.5 is 5. An empty score means the bank's own values.
    QCOMPARE(asked.size(), std::size_t(3));
    QCOMPARE(asked[0], (tesvora::bank::SectionRequest { "单选题", 4, 20 }));
    QCOMPARE(asked[2], (tesvora::bank::SectionRequest { "判断题", 2, 5 }));
    QCOMPARE(asked[1], (tesvora::bank::SectionRequest { "多选题", 2, std::nullopt }));
}

void TypeDrawTest::appendsSectionsInTheOrderSetAndRemovalKeepsTheirLines()
{
    choose(text("types.xlsx"));
    m_dialogs.answerTypeDraw = [](TypeDrawDialog& dialog) {
        dialog.setSection(text("单选题"), 3, 2);
        // A score of 0 is the box's special value, so multiple-choice keeps the bank's differing
        // scores.
        dialog.setSection(text("多选题"), 3, 0);
        dialog.setSection(text("填空题"), 1, 1.5);
        // The blank-filling section first: select its row and press 上移 three times.
        auto* table = dialog.findChild<QTableWidget*>(text("题型表"));
        // Blank-filling is row 3 of the table, and three 上移 clicks bring it to row 0, so its
        // section is appended first.
        table->setCurrentCell(3, 0);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(dialog.findChild<QPushButton*>(text("上移")), Qt::LeftButton);
        return true;
    };
    press();
    QVERIFY2(m_dialogs.warnings.isEmpty(), qPrintable(m_dialogs.warnings.join(text("\n"))));
    // The total is 1.5 + 6 + 11 = 18.5 over 1 + 3 + 3 = 7 questions, and numbering runs on across
    // the sections.
    const QStringList expected
        = { text("一、填空题（共1题，每题1.5分，共1.5分）"), text("二、单选题（共3题，每题2分，共6分）"),
              text("三、多选题（共3题，每题分值不同，共11分）"), text("（本次共7题，满分18.5分）") };
    QCOMPARE(structureLines(paper()), expected);
    QCOMPARE(questionNumbers(paper()), (QList<int> { 1, 2, 3, 4, 5, 6, 7 }));
    QVERIFY(paper().contains(text("\r\n一、填空题（共1题，每题1.5分，共1.5分）\r\n1：【'填空题'】填空一____")));
    QVERIFY(paper().endsWith(text("\r\n（本次共7题，满分18.5分）\r\n")));
    QCOMPARE(m_window->questionCounter(), 7);

    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮去答案")), Qt::LeftButton);
    QVERIFY(!paper().contains(text("正确答案：")));
    QCOMPARE(structureLines(paper()), expected);
    // The key of the answers taken off still numbers every question of the sections.
    const QString keyFile = m_root->filePath(text("答案.txt"));
    // The fake's save answer points the key export at a file in the temporary folder.
    m_dialogs.nextSave = tesvora::app::SaveChoice { keyFile, 0 };
    m_window->ExportAnswerKey();
    QProcess iconv;
    // The key file is converted from GB18030 by the iconv tool, which must be on the PATH.
    iconv.start(text("iconv"), { text("-f"), text("GB18030"), text("-t"), text("UTF-8"), keyFile });
    QVERIFY(iconv.waitForFinished());
    const QString key = QString::fromUtf8(iconv.readAllStandardOutput());
    QVERIFY2(
        key.contains(text("1.答案")) && key.contains(text("7.")) && !key.contains(text("（无）")), qPrintable(key));
}

void TypeDrawTest::secondPressGoesOnAndResetStartsAgain()
{
    choose(text("types.xlsx"));
    QList<int> available;
    m_dialogs.answerTypeDraw = [&](TypeDrawDialog& dialog) {
        // This records how many single-choice questions each opening offers.
        available << rowBoxes(dialog, text("单选题")).count->maximum();
        dialog.setSection(text("单选题"), 2, 2);
        return true;
    };
    press();
    press();
    // Both presses drew from the same four: the second had only the two the first left.
    QCOMPARE(available, (QList<int> { 4, 2 }));
    QCOMPARE(structureLines(paper()),
        (QStringList { text("一、单选题（共2题，每题2分，共4分）"), text("（本次共2题，满分4分）"),
            text("二、单选题（共2题，每题2分，共4分）"), text("（本次共2题，满分4分）") }));
    QCOMPARE(questionNumbers(paper()), (QList<int> { 1, 2, 3, 4 }));
    for (const char* stem : { "单选一", "单选二", "单选三", "单选四" })
        QCOMPARE(paper().count(text(stem)), 1);

    // Reset asks about unsaved changes, and Discard lets it clear the paper and forget what was
    // drawn.
    m_dialogs.nextUnsavedAnswer = tesvora::app::UnsavedAnswer::Discard;
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮重置")), Qt::LeftButton);
    QCOMPARE(structureLines(paper()), QStringList());
    press();
    // After reset, all four questions are offered again and numbering restarts at 1.
    QCOMPARE(available.last(), 4);
    QCOMPARE(structureLines(paper()).value(0), text("一、单选题（共2题，每题2分，共4分）"));
    QCOMPARE(questionNumbers(paper()), (QList<int> { 1, 2 }));
}

void TypeDrawTest::cancelAndErrorsChangeNothing()
{
    // No bank chosen: said, and no dialog.
    press();
    QCOMPARE(m_dialogs.typeDrawRequests.size(), 0);
    QCOMPARE(m_dialogs.warnings.size(), 1);
    QVERIFY2(m_dialogs.warnings[0].contains(text("双击选择题库")), qPrintable(m_dialogs.warnings[0]));

    choose(text("types.xlsx"));
    const QString before = paper();
    // Sheet 5 gives a warning and opens no dialog.
    m_window->findChild<QLineEdit*>(text("编辑框表格"))->setText(text("5"));
    press();
    QCOMPARE(m_dialogs.warnings.size(), 2);
    QCOMPARE(m_dialogs.typeDrawRequests.size(), 0);

    m_window->findChild<QLineEdit*>(text("编辑框表格"))->setText(text("1"));
    m_dialogs.answerTypeDraw = [](TypeDrawDialog& dialog) {
        dialog.setSection(text("单选题"), 2, 2);
        return false; // 取消
    };
    // This press is cancelled after a section was set. It must neither change the paper nor count
    // as drawn.
    press();
    // "加入试卷" with every count at 0 says what is missing.
    m_dialogs.answerTypeDraw = [](TypeDrawDialog&) { return true; };
    press();
    QCOMPARE(m_dialogs.typeDrawRequests.size(), 2);
    QCOMPARE(m_dialogs.warnings.size(), 3);
    QCOMPARE(paper(), before);
    QCOMPARE(m_window->questionCounter(), 0);
    // Nothing was remembered as drawn: the next dialog offers all four again.
    int offered = 0;
    m_dialogs.answerTypeDraw = [&](TypeDrawDialog& dialog) {
        offered = rowBoxes(dialog, text("单选题")).count->maximum();
        return false;
    };
    press();
    QCOMPARE(offered, 4);

    // A sheet drawn to the end says so instead of opening the dialog.
    m_window->findChild<QLineEdit*>(text("编辑框表格"))->setText(text("3"));
    // All four judgement questions of sheet 3 are drawn here, so the next press finds the sheet
    // exhausted.
    m_dialogs.answerTypeDraw = [](TypeDrawDialog& dialog) {
        dialog.setSection(text("判断题"), 4, 1);
        return true;
    };
    press();
    QCOMPARE(questionNumbers(paper()), (QList<int> { 1, 2, 3, 4 }));
    const qsizetype asked = m_dialogs.typeDrawRequests.size();
    press();
    QCOMPARE(m_dialogs.typeDrawRequests.size(), asked);
    QVERIFY2(m_dialogs.warnings.last().contains(text("已全部抽完")), qPrintable(m_dialogs.warnings.last()));
}

void TypeDrawTest::commandLineComposesTheSamePaperForASeed()
{
    // The seed is set before the draw, and the command line is given the same seed.
    m_window->seedDraws(20240315);
    choose(text("安全知识题库.xlsx"));
    m_dialogs.answerTypeDraw = [](TypeDrawDialog& dialog) {
        dialog.setSection(text("单选题"), 5, 2);
        dialog.setSection(text("多选题"), 3, 4);
        dialog.setSection(text("判断题"), 4, 1);
        // This moves judgement up one place, giving the order single, judgement, multiple. That
        // matches the --by-type list, where each entry is type=count x score.
        dialog.moveType(text("判断题"), -1);
        return true;
    };
    press();
    // The paper has three headings plus the total line.
    QCOMPARE(structureLines(paper()).size(), 4);
    QProcess cli;
    cli.start(text(TESVORA_CLI),
        { text("compose"), text("--utf8"), text("--seed"), text("20240315"), text("--by-type"),
            text("单选题=5x2,判断题=4x1,多选题=3x4"), m_bankFolder + text("/安全知识题库.xlsx"), text("1"),
            text("1") });
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    // The tool's output must match the window's paper text byte for byte.
    QCOMPARE(cli.readAllStandardOutput(), QByteArray::fromStdString(m_paper->paperText()));
}

void TypeDrawTest::buttonLiesInTheFreeSpaceAndComesLastInTheTabOrder()
{
    auto* button = m_window->findChild<QPushButton*>(text("按钮按题型"));
    QVERIFY(button);
    QCOMPARE(button->text(), text("按题型抽题"));
    // The button must lie left of x 600 and overlap no visible sibling of its parent.
    QVERIFY(button->geometry().right() < 600);
    for (QWidget* other : button->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != button && other->isVisible())
            QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }
    // Focus only moves by Tab in an active window, so the test waits for activation first.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* columns = m_window->findChild<QPushButton*>(text("按钮列设置"));
    columns->setFocus();
    // Tab from 按钮列设置 must land on the draw button, which makes it the next stop after that button.
    QTest::keyClick(columns, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
}

QTEST_MAIN(TypeDrawTest)
#include "TypeDrawTest.moc"
