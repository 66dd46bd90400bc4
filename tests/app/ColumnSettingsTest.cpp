/*
 * Checks the label 标签列识别, which describes the columns a press of the add button will use, and the
 * column settings dialog, on a fixture workbook whose sheets have different layouts. The label
 * updates when a bank is chosen, and after typing in the sheet box pauses. The column settings
 * button goes through FakeDialogs, whose answerColumns callback edits the real dialog and returns
 * its choice. That choice changes both the label and the drawn paper until the bank is chosen
 * again. A last test checks the tab order and placement of the button and the label.
 */
#include "FileBox.h"
#include "MainWindow.h"
#include "PaperBox.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tesvora::app::ColumnsChoice;
using tesvora::app::ColumnsDialog;
using tesvora::app::FileBox;
using tesvora::app::MainWindow;
using tesvora::app::PaperBox;
using tesvora::app::test::FakeDialogs;
using tesvora::app::test::text;

// The line that says what a press will use, and the column settings, in the real window.
class ColumnSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineFollowsTheBankAndTheBoxes();
    void changedRoleChangesThePaper();
    void newControlsComeLastInTheTabOrderAndStayInTheLeftHalf();

private:
    void choose(const QString& fileName);
    QString line() const;
    void press();
    QString paper() const;

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_bankFolder;
    // Handed to the window; tests set nextColumns and answerColumns here and read columnRequests
    // back.
    FakeDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_window;
};

void ColumnSettingsTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_bankFolder = m_root->path() + text("/Excel格式");
    QVERIFY(QDir().mkpath(m_bankFolder));
    // The fixture macro and the literal after it are joined into one string before text() converts
    // it.
    QVERIFY(QFile::copy(text(TESVORA_FIXTURES "/draw/layouts.xlsx"), m_bankFolder + text("/各种题库.xlsx")));
    m_window = std::make_unique<MainWindow>(m_bankFolder, m_dialogs);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void ColumnSettingsTest::cleanup()
{
    m_window.reset();
    m_root.reset();
    m_dialogs = FakeDialogs();
}

void ColumnSettingsTest::choose(const QString& fileName)
{
    tesvora::app::test::chooseInFileList(*m_window, fileName);
}

QString ColumnSettingsTest::line() const
{
    auto* label = m_window->findChild<QLabel*>(text("标签列识别"));
    // A missing label yields a marker text that no expected line matches.
    return label ? label->text() : text("<no 标签列识别>");
}

void ColumnSettingsTest::press()
{
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮加题")), Qt::LeftButton);
}

QString ColumnSettingsTest::paper() const
{
    return QString::fromStdString(m_window->findChild<PaperBox*>(text("编辑框1"))->paperText());
}

void ColumnSettingsTest::lineFollowsTheBankAndTheBoxes()
{
    // The line is empty until a bank is chosen.
    QCOMPARE(line(), QString());
    choose(text("各种题库.xlsx"));
    QCOMPARE(line(), text("第1行为表头：题干 A列，选项 B–E列，答案 F列；可抽 3 题"));
    // Typing another sheet: the line follows once the typing pauses.
    auto* sheetBox = m_window->findChild<QLineEdit*>(text("编辑框表格"));
    sheetBox->selectAll();
    QTest::keyClicks(sheetBox, text("2"));
    // QTRY waits because the line changes only after the typing pauses, not on each key.
    QTRY_COMPARE(line(), text("第2行为表头（自动找到）：题干 B列，选项 D–H列，答案 C列；可抽 4 题"));
    QTest::keyClick(sheetBox, Qt::Key_Backspace);
    // Backspace then 9 leaves sheet 9, past the workbook's last sheet, so the line says no draw is
    // possible.
    QTest::keyClicks(sheetBox, text("9"));
    QTRY_VERIFY2(line().startsWith(text("不能抽题：题库中没有第 9 张表格")), qPrintable(line()));
}

void ColumnSettingsTest::changedRoleChangesThePaper()
{
    choose(text("各种题库.xlsx"));
    m_window->findChild<QLineEdit*>(text("编辑框表格"))->setText(text("5"));
    // Updates the line at once, without waiting for the typing pause.
    m_window->refreshLayoutLine();
    QCOMPARE(line(), text("第1行为表头：题干 B列，选项 C–F列，答案 G列；可抽 3 题"));
    // The teacher says column A is the type after all.
    m_dialogs.nextColumns = true;
    // The callback sets column A's role by object name and returns the dialog's choice, as an
    // accepted dialog would.
    m_dialogs.answerColumns = [](ColumnsDialog& dialog) {
        auto* roleA = dialog.findChild<QComboBox*>(text("作用A"));
        if (roleA)
            roleA->setCurrentText(text("题型"));
        return dialog.choice();
    };
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮列设置")), Qt::LeftButton);
    QCOMPARE(m_dialogs.columnRequests.size(), 1);
    const auto& request = m_dialogs.columnRequests.constFirst();
    // The request carries the heading row and the sheet's cells; row 0, column 1 holds column B's
    // heading.
    QCOMPARE(request.headingRow, 1);
    QCOMPARE(request.rows.at(0).at(1), text("题目"));
    QCOMPARE(line(), text("第1行为表头：题干 B列，选项 C–F列，答案 G列，题型 A列；可抽 3 题"));
    m_window->findChild<QLineEdit*>(text("编辑框题目数"))->setText(text("3"));
    press();
    // Column A's value now appears as the bracketed label of the drawn question.
    QVERIFY2(paper().contains(text("：【历史人物】谁写了《史记》？\r\nA. 司马迁\r\n")), qPrintable(paper()));
    // Choosing the bank again forgets the settings.
    choose(text("各种题库.xlsx"));
    QCOMPARE(line(), text("第1行为表头：题干 B列，选项 C–F列，答案 G列；可抽 3 题"));
    // Cancelled, nothing changes.
    m_dialogs.nextColumns = false;
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮列设置")), Qt::LeftButton);
    QCOMPARE(line(), text("第1行为表头：题干 B列，选项 C–F列，答案 G列；可抽 3 题"));
}

void ColumnSettingsTest::newControlsComeLastInTheTabOrderAndStayInTheLeftHalf()
{
    auto* button = m_window->findChild<QPushButton*>(text("按钮列设置"));
    auto* label = m_window->findChild<QLabel*>(text("标签列识别"));
    QVERIFY(button && label);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* removeAnswers = m_window->findChild<QPushButton*>(text("按钮去答案"));
    removeAnswers->setFocus();
    // Tab from the remove-answers button must land on the column settings button.
    QTest::keyClick(removeAnswers, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    for (QWidget* widget : { static_cast<QWidget*>(button), static_cast<QWidget*>(label) }) {
        // Both must end left of x = 600 in their parent's coordinates.
        QVERIFY2(widget->geometry().right() < 600, qPrintable(widget->objectName()));
        // Nothing of the classic layout lies under them.
        for (QWidget* other : widget->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != widget && other->isVisible())
                QVERIFY2(!other->geometry().intersects(widget->geometry()),
                    qPrintable(widget->objectName() + text(" overlaps ") + other->objectName()));
        }
    }
}

QTEST_MAIN(ColumnSettingsTest)
#include "ColumnSettingsTest.moc"
