// Where the window looks for banks and roots its folder tree: decisions that differ on Windows,
// tested here with real folders standing in for drives, Documents and a read-only program folder.
#include "Folders.h"
#include "DirBox.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tesvora::app;
using namespace tesvora::app::test;

class FoldersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void rootOfPathFindsDrivesSharesAndSlash_data();
    void rootOfPathFindsDrivesSharesAndSlash();
    void canWriteInTriesARealFile();
    void aWritableProgramFolderKeepsItsBanks();
    void aReadOnlyProgramFolderIsCopiedToDocumentsOnce();
    void noDocumentsFolderFallsBackToTheProgramFolder();
    void theTreeHangsAPathUnderItsClosestRoot();
    void aDoubleClickOnAnotherRootMovesThere();
    void aPathOutsideEveryRootBringsItsOwn();

private:
    QString path(const char* relative) const { return m_dir->path() + QLatin1Char('/') + text(relative); }
    QStringList topLabels(const DirBox& box) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void FoldersTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(makeTree(m_dir->path(),
        { text("Program/Excel格式/安全知识题库.xlsx"), text("Program/Excel格式/说明.txt"),
            text("C盘/Users/li/Documents/"), text("C盘/Windows/"), text("D盘/题库/期中.xlsx"),
            text("E盘/共享/a.xls") }));
    QFile sample(path("Program/Excel格式/安全知识题库.xlsx"));
    QVERIFY(sample.open(QIODevice::WriteOnly) && sample.write("PK\x03\x04 the sample bank") > 0);
}

void FoldersTest::rootOfPathFindsDrivesSharesAndSlash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("label");
    QTest::newRow("drive, backslashes") << text("C:\\Users\\李") << text("C:/") << text("C:");
    QTest::newRow("drive in lower case") << text("d:/题库") << text("D:/") << text("D:");
    QTest::newRow("drive alone") << text("E:") << text("E:/") << text("E:");
    QTest::newRow("network share") << text("\\\\server\\共享\\题库") << text("//server/共享")
                                   << text("\\\\server\\共享");
    QTest::newRow("network share, slashes")
        << text("//server/share") << text("//server/share") << text("\\\\server\\share");
    QTest::newRow("unix path") << text("/home/li/题库") << text("/") << text("/");
}

void FoldersTest::rootOfPathFindsDrivesSharesAndSlash()
{
    QFETCH(QString, path);
    const FolderRoot root = rootOfPath(path);
    QTEST(root.path, "root");
    QTEST(root.label, "label");
}

void FoldersTest::canWriteInTriesARealFile()
{
    QVERIFY(canWriteIn(path("Program/Excel格式")));
    QVERIFY(!canWriteIn(path("Program/没有这个文件夹")));
    QVERIFY(!canWriteIn(path("Program/Excel格式/说明.txt")));
    // The probe leaves nothing behind.
    QCOMPARE(QDir(path("Program/Excel格式")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void FoldersTest::aWritableProgramFolderKeepsItsBanks()
{
    const QString beside = path("Program/Excel格式");
    QCOMPARE(prepareBankFolder(beside, true, path("C盘/Users/li/Documents/Tesvora题库")), beside);
    QVERIFY(!QFileInfo::exists(path("C盘/Users/li/Documents/Tesvora题库")));
}

void FoldersTest::aReadOnlyProgramFolderIsCopiedToDocumentsOnce()
{
    const QString beside = path("Program/Excel格式");
    const QString copy = path("C盘/Users/li/Documents/Tesvora题库");
    QCOMPARE(prepareBankFolder(beside, false, copy), copy);
    QCOMPARE(QDir(copy).entryList(QDir::Files), (QStringList { text("安全知识题库.xlsx"), text("说明.txt") }));
    QFile original(beside + text("/安全知识题库.xlsx")), copied(copy + text("/安全知识题库.xlsx"));
    QVERIFY(original.open(QIODevice::ReadOnly) && copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), original.readAll());

    // The teacher's own folder from then on: a removed sample stays removed, their banks stay.
    QVERIFY(QFile::remove(copy + text("/说明.txt")));
    QVERIFY(makeTree(copy, { text("我的题库.xlsx") }));
    QCOMPARE(prepareBankFolder(beside, false, copy), copy);
    QCOMPARE(QDir(copy).entryList(QDir::Files), (QStringList { text("安全知识题库.xlsx"), text("我的题库.xlsx") }));
}

void FoldersTest::noDocumentsFolderFallsBackToTheProgramFolder()
{
    const QString beside = path("Program/Excel格式");
    QCOMPARE(prepareBankFolder(beside, false, QString()), beside);
    // A Documents "folder" that is a file cannot take the copy.
    QCOMPARE(prepareBankFolder(beside, false, path("Program/Excel格式/说明.txt/Tesvora题库")), beside);
}

QStringList FoldersTest::topLabels(const DirBox& box) const
{
    QStringList labels;
    for (int i = 0; i < box.topLevelItemCount(); ++i)
        labels << box.topLevelItem(i)->text(0);
    return labels;
}

void FoldersTest::theTreeHangsAPathUnderItsClosestRoot()
{
    DirBox box;
    box.setRoots(
        { { path("C盘"), text("C:") }, { path("D盘"), text("D:") }, { path("C盘/Users/li/Documents"), text("文档") } });
    box.setDirectory(QDir::toNativeSeparators(path("C盘/Users/li/Documents/Tesvora题库")));
    QCOMPARE(topLabels(box), (QStringList { text("C:"), text("D:"), text("文档") }));
    QCOMPARE(box.currentItem()->text(0), text("Tesvora题库"));
    QCOMPARE(box.currentItem()->parent()->text(0), text("文档"));
    QCOMPARE(box.directory(), QDir::toNativeSeparators(path("C盘/Users/li/Documents/Tesvora题库")));
    box.setDirectory(path("C盘/Users"));
    QCOMPARE(box.currentItem()->parent()->text(0), text("C:"));
    QCOMPARE(box.currentItem()->child(0)->text(0), text("li"));
}

void FoldersTest::aDoubleClickOnAnotherRootMovesThere()
{
    DirBox box;
    box.setRoots({ { path("C盘"), text("C:") }, { path("D盘"), text("D:") } });
    box.setDirectory(path("C盘/Windows"));
    box.resize(300, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy changed(&box, &DirBox::directoryChanged);
    QTreeWidgetItem* drive = box.topLevelItem(1);
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, box.visualItemRect(drive).center());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(box.directory(), QDir::toNativeSeparators(path("D盘")));
    QCOMPARE(box.currentItem()->text(0), text("D:"));
    QCOMPARE(box.currentItem()->child(0)->text(0), text("题库"));
    QCOMPARE(box.topLevelItem(0)->childCount(), 0); // the drive left behind is closed
}

void FoldersTest::aPathOutsideEveryRootBringsItsOwn()
{
    // As a network share typed in: no drive holds it, so its own root joins the tree.
    DirBox box;
    box.setRoots({ { path("C盘"), text("C:") } });
    box.setDirectory(path("E盘/共享"));
    QCOMPARE(box.roots().size(), 2);
    QCOMPARE(box.roots().last().path, rootOfPath(path("E盘/共享")).path);
    QCOMPARE(box.directory(), QDir::toNativeSeparators(path("E盘/共享")));
    QCOMPARE(box.currentItem()->text(0), text("共享"));
}

QTEST_MAIN(FoldersTest)
#include "FoldersTest.moc"
