#include "../bank/draw/ShownQuestions.h"
#include "FileBox.h"
#include "MainWindow.h"
#include "PaperBox.h"
#include "TestSupport.h"
#include "TypeDrawDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

using tesvora::app::FileBox;
using tesvora::app::MainWindow;
using tesvora::app::PaperBox;
using tesvora::app::test::FakeDialogs;
using tesvora::app::test::text;

// Shuffled options and versions A–D in the real window: the files it saves, and the command line
// "关于本卷" gives composing the same files.
class VersionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savesEachVersionAndKeyAsTheCommandLineDoes();
    void versionsOfAPaperWithoutAnswersHaveNone();
    void resetStartsANewSeedWithoutPresses();
    void aPressByTypeMakesVersionsTheCommandLineMakesToo();

private:
    void pressFor(int count);
    void chooseVersions(int count, bool shuffle);
    void triggerMenuEntry(const char* name);
    QByteArray fileBytes(const QString& name) const;

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_bankFolder;
    QString m_saveFolder;
    FakeDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_window;
    PaperBox* m_paper = nullptr;
};

namespace {

QString gb18030(const QByteArray& bytes)
{
    QStringDecoder decoder("GB18030");
    return decoder.decode(bytes);
}

// The words of a POSIX shell command line that uses only single quotes, as the shell reads them.
QStringList shellWords(const QString& command)
{
    QStringList words;
    QString word;
    bool quoted = false, inWord = false;
    for (const QChar c : command) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            inWord = true;
        } else if (c == QLatin1Char(' ') && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

// The stems of the questions of `paper`, in no order.
std::multiset<std::string> stems(const QString& paper)
{
    std::multiset<std::string> result;
    for (const auto& question : tesvora::bank::test::shownQuestions(paper.toStdString()))
        result.insert(question.stem);
    return result;
}

} // namespace

void VersionsTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_bankFolder = m_root->path() + text("/Excel格式");
    m_saveFolder = m_root->path() + text("/试卷");
    QVERIFY(QDir().mkpath(m_bankFolder));
    QVERIFY(QDir().mkpath(m_saveFolder));
    QVERIFY(QFile::copy(text(TESVORA_SAMPLE_BANK), m_bankFolder + text("/安全知识题库.xlsx")));
    m_window = std::make_unique<MainWindow>(m_bankFolder, m_dialogs);
    m_paper = m_window->findChild<PaperBox*>(text("编辑框1"));
    QVERIFY(m_paper);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* fileBox = m_window->findChild<FileBox*>(text("文件框1"));
    const auto found = fileBox->findItems(text("安全知识题库.xlsx"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QTest::mouseDClick(fileBox->viewport(), Qt::LeftButton, {}, fileBox->visualItemRect(found.constFirst()).center());
}

void VersionsTest::cleanup()
{
    m_window.reset();
    m_root.reset();
    m_dialogs = FakeDialogs();
}

void VersionsTest::pressFor(int count)
{
    m_window->findChild<QLineEdit*>(text("编辑框题目数"))->setText(QString::number(count));
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮加题")), Qt::LeftButton);
}

void VersionsTest::chooseVersions(int count, bool shuffle)
{
    auto* shuffleBox = m_window->findChild<QCheckBox*>(text("勾选打乱选项"));
    auto* versions = m_window->findChild<QComboBox*>(text("选择试卷版本"));
    QVERIFY(shuffleBox && versions);
    if (shuffleBox->isChecked() != shuffle)
        QTest::mouseClick(shuffleBox, Qt::LeftButton, {}, QPoint(8, shuffleBox->height() / 2));
    QCOMPARE(shuffleBox->isChecked(), shuffle);
    QCOMPARE(versions->count(), 4);
    versions->setCurrentIndex(count - 1);
}

void VersionsTest::triggerMenuEntry(const char* name)
{
    std::unique_ptr<QMenu> menu(m_paper->createContextMenu());
    auto* action = menu->findChild<QAction*>(text(name));
    QVERIFY2(action, name);
    action->trigger();
}

QByteArray VersionsTest::fileBytes(const QString& name) const
{
    QFile file(m_saveFolder + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void VersionsTest::savesEachVersionAndKeyAsTheCommandLineDoes()
{
    m_window->seedDraws(4242);
    chooseVersions(2, true);
    pressFor(8);
    pressFor(3);
    // The pages of the Word files too: the command gives them with the rest.
    m_dialogs.nextPageSetup = tesvora::paper::PageSetup { tesvora::paper::PageSize::A3Landscape, true };
    triggerMenuEntry("页面设置");
    m_dialogs.nextSave = { m_saveFolder + text("/考试题.docx"), 2 };
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮保存")), Qt::LeftButton);
    m_dialogs.nextSave = { m_saveFolder + text("/答案.txt"), 0 };
    triggerMenuEntry("导出答案表");
    QCOMPARE(m_dialogs.warnings, QStringList());
    QStringList saved = QDir(m_saveFolder).entryList(QDir::Files);
    saved.sort();
    QStringList expected { text("考试题A.docx"), text("考试题B.docx"), text("答案A.txt"), text("答案B.txt") };
    expected.sort();
    QCOMPARE(saved, expected);
    QVERIFY(!m_window->hasUnsavedChanges());

    // "关于本卷" gives the command that makes the same files, run here with the key asked for too.
    triggerMenuEntry("关于本卷");
    QCOMPARE(m_dialogs.warnings.size(), 1);
    const QString info = m_dialogs.warnings.constFirst();
    QVERIFY2(info.contains(text("本卷种子：4242")), qPrintable(info));
    const QString command = info.section(QLatin1Char('\n'), -1);
    QVERIFY2(command.startsWith(
                 text("tesvora-cli compose --seed 4242 --shuffle-options --versions 2 --page a3 --binding-line -o ")),
        qPrintable(command));
    QStringList arguments = shellWords(command).mid(1);
    QCOMPARE(arguments.count(m_bankFolder + text("/安全知识题库.xlsx")), 2);
    arguments.replace(arguments.indexOf(text("考试题.docx")), text("cli卷.docx"));
    arguments << text("--key") << text("cli答案.txt");
    QProcess cli;
    cli.setWorkingDirectory(m_saveFolder);
    cli.start(text(TESVORA_CLI), arguments);
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    for (const QString letter : { text("A"), text("B") }) {
        QCOMPARE(fileBytes(text("cli卷%1.docx").arg(letter)), fileBytes(text("考试题%1.docx").arg(letter)));
        QCOMPARE(fileBytes(text("cli答案%1.txt").arg(letter)), fileBytes(text("答案%1.txt").arg(letter)));
    }
    QVERIFY(fileBytes(text("答案A.txt")) != fileBytes(text("答案B.txt")));
}

void VersionsTest::versionsOfAPaperWithoutAnswersHaveNone()
{
    chooseVersions(3, false);
    pressFor(6);
    const QString shown = QString::fromStdString(m_paper->paperText());
    m_dialogs.nextSave = { m_saveFolder + text("/答案前.txt"), 0 };
    triggerMenuEntry("导出答案表");
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮去答案")), Qt::LeftButton);
    m_dialogs.nextSave = { m_saveFolder + text("/卷.txt"), 1 };
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮保存")), Qt::LeftButton);
    QCOMPARE(m_dialogs.warnings, QStringList());
    for (const char* letter : { "A", "B", "C" }) {
        const QString paper = gb18030(fileBytes(text("卷%1.txt").arg(text(letter))));
        QVERIFY2(paper.startsWith(text("某月某岗位考试题（%1卷）\r\n").arg(text(letter))), qPrintable(paper));
        QVERIFY2(!paper.contains(text("正确答案：")), qPrintable(paper));
        QCOMPARE(stems(paper), stems(shown));
    }
    // The keys survive "删除答案": each version's as it was before, titled after its version.
    m_dialogs.nextSave = { m_saveFolder + text("/答案.txt"), 0 };
    triggerMenuEntry("导出答案表");
    QCOMPARE(m_dialogs.warnings, QStringList());
    for (const char* letter : { "A", "B", "C" }) {
        const QByteArray key = fileBytes(text("答案%1.txt").arg(text(letter)));
        QCOMPARE(key, fileBytes(text("答案前%1.txt").arg(text(letter))));
        QVERIFY2(gb18030(key).startsWith(text("某月某岗位考试题（%1卷） 参考答案\r\n1.").arg(text(letter))),
            qPrintable(gb18030(key)));
    }
}

void VersionsTest::resetStartsANewSeedWithoutPresses()
{
    pressFor(2);
    const quint64 seed = m_window->paperSeed();
    m_dialogs.nextUnsavedAnswer = tesvora::app::UnsavedAnswer::Discard;
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮重置")), Qt::LeftButton);
    QVERIFY(m_window->paperSeed() != seed);
    triggerMenuEntry("关于本卷");
    QCOMPARE(m_dialogs.warnings,
        QStringList({ text("关于本卷|本卷种子：%1\n本卷还没有加入题目。").arg(m_window->paperSeed()) }));
}

void VersionsTest::aPressByTypeMakesVersionsTheCommandLineMakesToo()
{
    m_window->seedDraws(77);
    chooseVersions(2, true);
    m_dialogs.answerTypeDraw = [](tesvora::app::TypeDrawDialog& dialog) {
        return dialog.setSection(text("判断题"), 3, 1) && dialog.setSection(text("单选题"), 2, 2)
            && dialog.setSection(text("多选题"), 2, 4) && dialog.moveType(text("判断题"), -1)
            && dialog.moveType(text("判断题"), -1);
    };
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮按题型")), Qt::LeftButton);
    const QString shown = QString::fromStdString(m_paper->paperText());
    QVERIFY2(shown.contains(text("\r\n一、判断题（共3题")), qPrintable(shown));
    m_dialogs.nextSave = { m_saveFolder + text("/卷.txt"), 1 };
    QTest::mouseClick(m_window->findChild<QPushButton*>(text("按钮保存")), Qt::LeftButton);
    QCOMPARE(m_dialogs.warnings, QStringList());
    const QString versionB = gb18030(fileBytes(text("卷B.txt")));
    for (const char* line :
        { "\r\n一、判断题（共3题，每题1分，共3分）\r\n", "\r\n二、单选题（共2题，每题2分，共4分）\r\n",
            "\r\n三、多选题（共2题，每题4分，共8分）\r\n", "\r\n（本次共7题，满分15分）\r\n" })
        QVERIFY2(versionB.contains(text(line)), qPrintable(versionB));
    QCOMPARE(stems(versionB), stems(shown));

    triggerMenuEntry("关于本卷");
    const QString command = m_dialogs.warnings.value(0).section(QLatin1Char('\n'), -1);
    QVERIFY2(command.contains(text(" --by-type '判断题=3x1,单选题=2x2,多选题=2x4' ")), qPrintable(command));
    QStringList arguments = shellWords(command).mid(1);
    arguments.replace(arguments.indexOf(text("考试题.docx")), text("cli卷.txt"));
    QProcess cli;
    cli.setWorkingDirectory(m_saveFolder);
    cli.start(text(TESVORA_CLI), arguments);
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    for (const QString letter : { text("A"), text("B") })
        QCOMPARE(fileBytes(text("cli卷%1.txt").arg(letter)), fileBytes(text("卷%1.txt").arg(letter)));
}

QTEST_MAIN(VersionsTest)
#include "VersionsTest.moc"
