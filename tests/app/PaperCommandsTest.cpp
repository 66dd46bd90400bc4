// "删除答案", "重置", "保存" and closing, driven in the real window; saved bytes read back by iconv.
#include "FileBox.h"
#include "MainWindow.h"
#include "PaperBox.h"
#include "PaperText.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#ifndef _WIN32
#include <unistd.h>
#endif

using tesvora::app::FileBox;
using tesvora::app::MainWindow;
using tesvora::app::PaperBox;
using tesvora::app::SaveChoice;
using tesvora::app::UnsavedAnswer;
using tesvora::app::test::FakeDialogs;
using tesvora::app::test::FileSizeLimit;
using tesvora::app::test::text;

// Each test drives the real MainWindow over a fresh temporary folder holding the sample bank, with
// FakeDialogs answering its questions and save dialogs, so a row can script the answers and then
// inspect what was asked, warned and written.
class PaperCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before every data row as well as every plain test function, so each row
    // starts with a new window, new folder and empty dialog records.
    void init();
    void cleanup();

    // Each _data slot fills the rows that the slot of the same name then runs once per row.
    void removesEveryAnswerInOneUndoStep_data();
    void removesEveryAnswerInOneUndoStep();
    void removesTheAnswersOfDrawnQuestions();
    void resetStartsANewPaper();
    void resetAsksBeforeThrowingAwayChanges_data();
    void resetAsksBeforeThrowingAwayChanges();
    void savesThePaperInGb18030_data();
    void savesThePaperInGb18030();
    void proposesTheLastConfirmedPath();
    void cancellingWritesNothing();
    void aFailedSaveKeepsTheOldFileAndSaysWhy_data();
    void aFailedSaveKeepsTheOldFileAndSaysWhy();
    void closesAtOnceWithNothingUnsaved_data();
    void closesAtOnceWithNothingUnsaved();
    void asksBeforeClosingOverUnsavedChanges_data();
    void asksBeforeClosingOverUnsavedChanges();

private:
    // Selects the bank file by its shown name through the shared helper, as a user picking it from
    // the file list would.
    void choose(const QString& fileName);
    // Buttons are found by object name, not by caption; a missing one fails the row with the name
    // in the message.
    void click(const char* button);
    // Can return null when no line edit has that object name.
    QLineEdit* box(const char* name) const { return m_window->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    // Paths in the temporary root itself, beside the bank folder rather than inside it, so saved
    // papers never show up in the file list.
    QString scratch(const QString& name) const { return m_root->filePath(name); }

    // Held by pointer so cleanup can delete the folder at a chosen point, after the window.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_bankFolder;
    FakeDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_window;
    // Not owned: it points into m_window and dangles once cleanup resets the window, until init
    // finds the new one.
    PaperBox* m_paper = nullptr;
};

namespace {

// The length is passed explicitly, so the view needs no terminating zero and embedded bytes are
// kept.
QString fromCoreText(std::string_view core)
{
    return QString::fromUtf8(core.data(), qsizetype(core.size()));
}

// Compares paper text as raw UTF-8 bytes, so a difference in CRLF or a single character fails byte
// for byte rather than after any decoding.
QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The sentinel makes an unopenable file compare unequal to any expected content, including an
// empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True only when the file opens and every byte is written; WriteOnly truncates an existing file
// first.
bool writeBytes(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The file decoded from GB18030 by the system's iconv, an independent converter; "<undecodable>" when it fails.
QByteArray decodedByIconv(const QString& path)
{
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"),
        { QStringLiteral("-f"), QStringLiteral("GB18030"), QStringLiteral("-t"), QStringLiteral("UTF-8"), path });
    // waitForFinished is false when iconv cannot start or exceeds its default 30 seconds; a
    // non-zero exit means it rejected a byte sequence as invalid GB18030.
    if (!iconv.waitForFinished() || iconv.exitCode() != 0)
        return "<undecodable>";
    return iconv.readAllStandardOutput();
}

// The paper's heading, name line and blank line, each ended by CRLF; rows prefix it to show the
// removal leaves the head untouched.
const std::string kHead = "某月某岗位考试题\r\n姓名：___________ 时间：_____________ 得分：____________\r\n\r\n";

} // namespace

// The bank is copied under a folder with a non-ASCII name, so every test also exercises such
// paths; the dialogs are reset before the window is built so nothing recorded by the previous row
// remains.
void PaperCommandsTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_bankFolder = m_root->path() + text("/Excel格式");
    QVERIFY(QDir().mkpath(m_bankFolder));
    QVERIFY(QFile::copy(text(TESVORA_SAMPLE_BANK), m_bankFolder + text("/安全知识题库.xlsx")));
    m_dialogs = FakeDialogs();
    m_window = std::make_unique<MainWindow>(m_bankFolder, m_dialogs);
    m_paper = m_window->findChild<PaperBox*>(text("编辑框1"));
    QVERIFY(m_paper);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// The window goes first so the folder it was opened on is removed only after it is closed.
void PaperCommandsTest::cleanup()
{
    m_window.reset();
    m_root.reset();
}

void PaperCommandsTest::choose(const QString& fileName)
{
    tesvora::app::test::chooseInFileList(*m_window, fileName);
}

void PaperCommandsTest::click(const char* button)
{
    auto* found = m_window->findChild<QPushButton*>(text(button));
    QVERIFY2(found, button);
    QTest::mouseClick(found, Qt::LeftButton);
}

void PaperCommandsTest::removesEveryAnswerInOneUndoStep_data()
{
    QTest::addColumn<QByteArray>("paper");
    QTest::addColumn<QByteArray>("expected");
    // Only each answer line is removed; the option line and question text stay, and the head from
    // kHead is kept byte for byte.
    QTest::newRow("answers A and C") << bytes(
        kHead + "1：【单选】甲\r\nA、一\r\n正确答案：A\r\n2：乙\r\n正确答案：C\r\n")
                                     << bytes(kHead + "1：【单选】甲\r\nA、一\r\n2：乙\r\n");
    QTest::newRow("several letters") << bytes("1：甲\r\n正确答案：ABD\r\n") << bytes("1：甲\r\n");
    // The removal stops at the blank line: "正确答案：b\r\n" goes, while "\r\n下\r\n" stays.
    QTest::newRow("lowercase") << bytes("1：甲\r\n正确答案：b\r\n\r\n下\r\n") << bytes("1：甲\r\n\r\n下\r\n");
    // An answer spanning lines takes with it the following lines up to the next numbered question,
    // here "第二行", "解析：因为" and "所以".
    QTest::newRow("answer and analysis over several lines")
        << bytes("1：甲\r\n正确答案：第一行\r\n第二行\r\n解析：因为\r\n所以\r\n2：乙\r\n")
        << bytes("1：甲\r\n2：乙\r\n");
    QTest::newRow("digits") << bytes("1：甲\r\n正确答案：42\r\n") << bytes("1：甲\r\n");
    QTest::newRow("true and false") << bytes("1：甲\r\n正确答案：对\r\n2：乙\r\n正确答案：错\r\n")
                                    << bytes("1：甲\r\n2：乙\r\n");
    QTest::newRow("last line without line end") << bytes("1：甲\r\n正确答案：E") << bytes("1：甲\r\n");
    // A marker in the middle of a line is removed together with the rest of that line and its
    // CRLF, so "1：【单选】" runs straight into "2：乙".
    QTest::newRow("mid-line joins the next line")
        << bytes("1：【单选】正确答案：A\r\n2：乙\r\n") << bytes("1：【单选】2：乙\r\n");
    QTest::newRow("twice in a row") << bytes("1：甲\r\n正确答案：A\r\n正确答案：B\r\n2：乙\r\n")
                                    << bytes("1：甲\r\n2：乙\r\n");
    QTest::newRow("no answers") << bytes(kHead + "1：【问答】甲\r\n") << bytes(kHead + "1：【问答】甲\r\n");
    // An empty paper stays empty and creates no undo step.
    QTest::newRow("empty paper") << QByteArray() << QByteArray();
}

// The second click on already stripped text must change nothing; the single Ctrl+Z then restores
// the original exactly, showing the whole removal was one undo step and that the second click
// added none. setPaperText itself leaves nothing to undo.
void PaperCommandsTest::removesEveryAnswerInOneUndoStep()
{
    QFETCH(QByteArray, paper);
    QFETCH(QByteArray, expected);
    m_paper->setPaperText(paper.toStdString());
    click("按钮去答案");
    QCOMPARE(bytes(m_paper->paperText()), expected);
    click("按钮去答案");
    QCOMPARE(bytes(m_paper->paperText()), expected);
    // One undo brings every answer back; a paper without answers was not touched at all.
    QCOMPARE(m_paper->document()->isUndoAvailable(), paper != expected);
    // Ctrl+Z reaches the editor's undo only while the editor has focus.
    m_paper->setFocus();
    QTest::keyClick(m_paper, Qt::Key_Z, Qt::ControlModifier);
    // For rows without answers there is nothing to undo and the text stays as it was set.
    QCOMPARE(bytes(m_paper->paperText()), paper);
}

// Each of the 12 questions drawn from the sample bank carries one "正确答案：" line.
void PaperCommandsTest::removesTheAnswersOfDrawnQuestions()
{
    choose(text("安全知识题库.xlsx"));
    box("编辑框题目数")->setText(text("12"));
    click("按钮加题");
    const QString withAnswers = QString::fromStdString(m_paper->paperText());
    QCOMPARE(withAnswers.count(text("正确答案：")), 12);
    click("按钮去答案");
    const QString stripped = QString::fromStdString(m_paper->paperText());
    QCOMPARE(stripped.count(text("正确答案：")), 0);
    // Exactly the answer lines went: the other lines are those of the paper, in order.
    QStringList kept = withAnswers.split(text("\r\n"));
    // Expects every answer in the sample bank to occupy exactly one line, so dropping those lines
    // from the original gives the stripped paper.
    kept.removeIf([](const QString& line) { return line.startsWith(text("正确答案：")); });
    QCOMPARE(stripped.split(text("\r\n")), kept);
}

void PaperCommandsTest::resetStartsANewPaper()
{
    choose(text("安全知识题库.xlsx"));
    // More than the bank holds: every question once, then a reset must forget them.
    box("编辑框题目数")->setText(text("99"));
    click("按钮加题");
    // Asking for more than the bank holds gives exactly one warning and adds the questions the
    // bank does have.
    QCOMPARE(m_dialogs.warnings.size(), 1);
    QVERIFY(m_window->questionCounter() > 20);
    // Non-default values, so the reset's return to "1", "1" and "5" is visible.
    box("编辑框表头")->setText(text("2"));
    box("编辑框表格")->setText(text("ab"));
    // The drawn questions left unsaved changes, so the reset asks once; Discard lets it go ahead
    // without saving.
    m_dialogs.nextUnsavedAnswer = UnsavedAnswer::Discard;
    click("按钮重置");
    QCOMPARE(m_dialogs.unsavedQuestions.size(), 1);
    QCOMPARE(bytes(m_paper->paperText()), bytes(tesvora::paper::kResetText));
    QCOMPARE(box("编辑框表头")->text(), text("1"));
    QCOMPARE(box("编辑框表格")->text(), text("1"));
    QCOMPARE(box("编辑框题目数")->text(), text("5"));
    QCOMPARE(m_window->questionCounter(), 0);
    QVERIFY(!m_window->hasUnsavedChanges());
    // The reset keeps the chosen bank, so adding again needs no new choice.
    QVERIFY(!m_window->bankFilePath().isEmpty());
    // The first question follows on the third line, numbered 1, drawn from a bank whose rows are free again.
    click("按钮加题");
    // No new warning: after the reset the bank has at least five free rows again.
    QCOMPARE(m_dialogs.warnings.size(), 1);
    QCOMPARE(m_window->questionCounter(), 5);
    QVERIFY(QString::fromStdString(m_paper->paperText())
                .startsWith(fromCoreText(tesvora::paper::kResetText) + text("1：【")));
}

void PaperCommandsTest::resetAsksBeforeThrowingAwayChanges_data()
{
    // Row "save, then cancel the dialog" answers Save but leaves nextSave empty, so the save
    // dialog is cancelled and the reset must not happen.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveConfirmed");
    QTest::addColumn<bool>("resets");
    QTest::newRow("cancel") << int(UnsavedAnswer::Cancel) << false << false;
    QTest::newRow("don't save") << int(UnsavedAnswer::Discard) << false << true;
    QTest::newRow("save") << int(UnsavedAnswer::Save) << true << true;
    QTest::newRow("save, then cancel the dialog") << int(UnsavedAnswer::Save) << false << false;
}

void PaperCommandsTest::resetAsksBeforeThrowingAwayChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, saveConfirmed);
    QFETCH(bool, resets);
    // Nothing unsaved at start-up: the reset happens without a question.
    click("按钮重置");
    QVERIFY(m_dialogs.unsavedQuestions.isEmpty());
    QCOMPARE(bytes(m_paper->paperText()), bytes(tesvora::paper::kResetText));

    // The appended question is the change the reset has to ask about.
    m_paper->appendPaperText("1：【问答】写下的题\r\n");
    m_dialogs.nextUnsavedAnswer = UnsavedAnswer(answer);
    const QString path = scratch(text("旧卷.doc"));
    if (saveConfirmed)
        m_dialogs.nextSave = SaveChoice { path, 0 };
    const QByteArray changed = bytes(m_paper->paperText());
    click("按钮重置");
    QCOMPARE(m_dialogs.unsavedQuestions.size(), 1);
    QCOMPARE(bytes(m_paper->paperText()), resets ? bytes(tesvora::paper::kResetText) : changed);
    QCOMPARE(QFileInfo::exists(path), saveConfirmed);
    if (saveConfirmed)
        QCOMPARE(decodedByIconv(path), changed);
}

void PaperCommandsTest::savesThePaperInGb18030_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("paper");
    QTest::addColumn<QByteArray>("expected");
    // 某月 in GBK, the start of the heading in every one of them.
    const QByteArray mouYue("\xC4\xB3\xD4\xC2");
    // Rows with no command keep the start-up template; "reset" saves the text a reset leaves;
    // "set" rows save the paper column.
    QTest::newRow("after start-up") << QString() << QByteArray() << bytes(tesvora::paper::kPaperTemplate);
    QTest::newRow("after reset") << text("reset") << QByteArray() << bytes(tesvora::paper::kResetText);
    // The expected column is empty here because the test copies the paper into it for "set" rows.
    QTest::newRow("outside GBK") << text("set") << bytes(kHead + "1：\xF0\xA0\xAE\xB7\r\n") << QByteArray();
    QTest::newRow("empty paper") << text("set") << QByteArray() << QByteArray();
}

void PaperCommandsTest::savesThePaperInGb18030()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, paper);
    QFETCH(QByteArray, expected);
    if (command == text("reset"))
        click("按钮重置");
    if (command == text("set")) {
        m_paper->setPaperText(paper.toStdString());
        expected = paper;
    }
    // Over a longer file, of which nothing may stay behind.
    const QString path = scratch(text("考试 题.doc"));
    // The target is first filled with 100000 bytes of 'x', so a save that failed to truncate would
    // leave trailing bytes that iconv's output exposes.
    QVERIFY(writeBytes(path, QByteArray(100000, 'x')));
    m_dialogs.nextSave = SaveChoice { path, 0 };
    click("按钮保存");
    QVERIFY2(m_dialogs.warnings.isEmpty(), qPrintable(m_dialogs.warnings.join(QLatin1Char('\n'))));
    const QByteArray saved = fileBytes(path);
    QCOMPARE(decodedByIconv(path), expected);
    if (!expected.isEmpty()) {
        QVERIFY(saved.startsWith("\xC4\xB3\xD4\xC2"));
        QVERIFY(saved.contains("\r\n"));
    }
    // An empty paper must give a zero-byte file, and any other paper a non-empty one.
    QCOMPARE(saved.size() == 0, expected.isEmpty());
    if (command == text("reset"))
        QCOMPARE(saved.size(), 76);
    if (expected.contains("\xF0\xA0\xAE\xB7"))
        QVERIFY(saved.contains("\x95\x34\xB2\x35")); // 𠮷 in four GB18030 bytes
    // Saving marks the paper saved whatever the command before it.
    QVERIFY(!m_window->hasUnsavedChanges());
}

void PaperCommandsTest::proposesTheLastConfirmedPath()
{
    // The first request must propose the default name and type; later requests propose the last
    // confirmed path.
    const QString first = scratch(text("第一份.doc"));
    m_dialogs.nextSave = SaveChoice { first, 0 };
    click("按钮保存");
    // With nextSave empty the second dialog is cancelled, yet it still proposes the first path.
    m_dialogs.nextSave.reset();
    click("按钮保存");
    QCOMPARE(m_dialogs.saveRequests.size(), 2);
    QCOMPARE(m_dialogs.saveRequests[0].proposedName, text("考试题.doc"));
    QCOMPARE(m_dialogs.saveRequests[0].selectedType, 0);
    QCOMPARE(m_dialogs.saveRequests[0].types.value(0), text("试卷文本 (*.doc)"));
    QCOMPARE(m_dialogs.saveRequests[1].proposedName, first);
    // A reset leaves the dialog's name alone.
    click("按钮重置");
    click("按钮保存");
    QCOMPARE(m_dialogs.saveRequests.last().proposedName, first);
}

// init leaves nextSave empty, so the dialog is cancelled; neither the temporary root nor the
// current directory may receive a file, since a save under the bare proposed name would land in
// the current directory.
void PaperCommandsTest::cancellingWritesNothing()
{
    const QDir before(m_root->path());
    const QStringList files = before.entryList(QDir::Files);
    m_paper->appendPaperText("1：甲\r\n");
    click("按钮保存");
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    QCOMPARE(QDir(m_root->path()).entryList(QDir::Files), files);
    QVERIFY(!QFileInfo::exists(QDir::current().filePath(text("考试题.doc"))));
    QVERIFY(m_dialogs.warnings.isEmpty());
    QVERIFY(m_window->hasUnsavedChanges());
}

void PaperCommandsTest::aFailedSaveKeepsTheOldFileAndSaysWhy_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    // Each row makes the save fail in its own way and expects this reason text in the warning.
    QTest::newRow("disk full") << text("full") << text("磁盘可能已满");
    QTest::newRow("missing folder") << text("missing") << text("文件夹不存在");
    QTest::newRow("parent is a file") << text("file parent") << text("不是文件夹");
    QTest::newRow("read-only folder") << text("read-only") << text("没有在该文件夹中写入的权限");
}

void PaperCommandsTest::aFailedSaveKeepsTheOldFileAndSaysWhy()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    const QByteArray old("old paper");
    // The old file sits in "卷"; every row must leave it and its folder exactly as they were.
    QString path = scratch(text("卷/考试题.doc"));
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(writeBytes(path, old));
    std::unique_ptr<FileSizeLimit> limit;
    if (failure == text("full")) {
        if (!tesvora::app::test::kCanLimitFileSize)
            QSKIP("a full disk is stood in for by RLIMIT_FSIZE, which Windows lacks");
        // 20000 bytes of 'Q' make the new file exceed the 4096-byte limit below.
        m_paper->setPaperText(kHead + std::string(20000, 'Q'));
        limit = std::make_unique<FileSizeLimit>(4096);
    } else if (failure == text("missing")) {
        path = scratch(text("没有的文件夹/考试题.doc"));
    } else if (failure == text("file parent")) {
        // The existing file "考试题.doc" is used as a folder, so the path cannot be created.
        path = scratch(text("卷/考试题.doc/考试题.doc"));
    } else {
#ifdef _WIN32
        QSKIP("Windows lets files be made in a folder marked read-only");
#else
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders; the disk-full row covers root");
#endif
        // Only read and search permission remain on "卷", so nothing new can be created in it.
        QVERIFY(QFile::setPermissions(QFileInfo(path).path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    m_paper->appendPaperText("1：新题\r\n");
    m_dialogs.nextSave = SaveChoice { path, 0 };
    click("按钮保存");
    // The limit is lifted before the checks so reading back is not bound by it.
    limit.reset();
    // Write permission comes back so the checks and QTemporaryDir's removal of the folder work;
    // other rows never changed it.
    QFile::setPermissions(scratch(text("卷")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(fileBytes(scratch(text("卷/考试题.doc"))), old);
    // No temporary or partial file may stay beside the old one.
    QCOMPARE(QDir(scratch(text("卷"))).entryList(QDir::Files), QStringList { text("考试题.doc") });
    QCOMPARE(m_dialogs.warnings.size(), 1);
    const QString warning = m_dialogs.warnings.constFirst();
    QVERIFY2(warning.startsWith(text("信息：|")), qPrintable(warning));
    QVERIFY2(warning.contains(QDir::toNativeSeparators(path)), qPrintable(warning));
    QVERIFY2(warning.contains(reason), qPrintable(warning));
    // A failed save must leave the paper marked unsaved.
    QVERIFY(m_window->hasUnsavedChanges());
}

void PaperCommandsTest::closesAtOnceWithNothingUnsaved_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::newRow("Esc after start-up") << text("esc") << QString();
    QTest::newRow("close button after a save") << text("close") << text("save");
    QTest::newRow("Esc after a reset") << text("esc") << text("reset");
}

// Every row first makes a change and then undoes its effect: by saving, by resetting (answering
// Discard), or by putting back the start-up template, which then counts as unchanged.
void PaperCommandsTest::closesAtOnceWithNothingUnsaved()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    m_paper->appendPaperText("1：甲\r\n");
    m_dialogs.nextUnsavedAnswer = UnsavedAnswer::Discard;
    if (before == text("save")) {
        m_dialogs.nextSave = SaveChoice { scratch(text("a.doc")), 0 };
        click("按钮保存");
    } else if (before == text("reset")) {
        click("按钮重置");
    } else {
        m_paper->setPaperText(tesvora::paper::kPaperTemplate);
    }
    // The reset row has already asked one question; closing must add none.
    const int asked = m_dialogs.unsavedQuestions.size();
    // The spy is made before closing so it sees the single disposed signal.
    QSignalSpy disposed(m_window.get(), &MainWindow::disposed);
    if (how == text("esc"))
        QTest::keyClick(m_paper, Qt::Key_Escape);
    else
        m_window->close();
    QCOMPARE(m_dialogs.unsavedQuestions.size(), asked);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(disposed.count(), 1);
}

void PaperCommandsTest::asksBeforeClosingOverUnsavedChanges_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveTo");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Esc, cancel") << text("esc") << int(UnsavedAnswer::Cancel) << QString() << false;
    QTest::newRow("Esc, don't save") << text("esc") << int(UnsavedAnswer::Discard) << QString() << true;
    QTest::newRow("close button, save") << text("close") << int(UnsavedAnswer::Save) << text("ok") << true;
    QTest::newRow("close button, save cancelled")
        << text("close") << int(UnsavedAnswer::Save) << text("cancel") << false;
    // Saving to a folder that does not exist fails; the window must stay open and show one
    // warning.
    QTest::newRow("Esc, save fails") << text("esc") << int(UnsavedAnswer::Save) << text("fail") << false;
}

void PaperCommandsTest::asksBeforeClosingOverUnsavedChanges()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, closes);
    // A real key press, so the change goes through the editor as typed text.
    QTest::keyClicks(m_paper, QStringLiteral("x"));
    QVERIFY(m_window->hasUnsavedChanges());
    m_dialogs.nextUnsavedAnswer = UnsavedAnswer(answer);
    const QString path = scratch(saveTo == text("fail") ? text("no/such/folder/a.doc") : text("a.doc"));
    if (saveTo == text("ok") || saveTo == text("fail"))
        m_dialogs.nextSave = SaveChoice { path, 0 };
    QSignalSpy disposed(m_window.get(), &MainWindow::disposed);
    if (how == text("esc"))
        QTest::keyClick(box("编辑框表头"), Qt::Key_Escape);
    else
        m_window->close();
    QCOMPARE(m_dialogs.unsavedQuestions.size(), 1);
    // The question must offer to save.
    QVERIFY(m_dialogs.unsavedQuestions.constFirst().contains(text("保存")));
    QCOMPARE(m_window->isVisible(), !closes);
    QCOMPARE(disposed.count(), closes ? 1 : 0);
    QCOMPARE(QFileInfo::exists(path), saveTo == text("ok"));
    QCOMPARE(m_dialogs.warnings.size(), saveTo == text("fail") ? 1 : 0);
}

// QTEST_MAIN provides a main that creates the QApplication the widgets need.
QTEST_MAIN(PaperCommandsTest)
#include "PaperCommandsTest.moc"
