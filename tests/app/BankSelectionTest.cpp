/*
 * Exercises how the main window's directory tree and file list pick a bank file, on a real folder
 * tree made under a temporary root. The tree shows the chain from a filesystem root down to the
 * current folder, with that folder's subfolders beneath it. Double-click or Enter on a node moves
 * it, emits directoryChanged and makes the file list show that folder. The list keeps its selected
 * name across folders where a matching name exists, and a double-click or Enter on a name sets the
 * window's bank path and label. Helpers turn the tree's chain and subfolders and the list's
 * entries into string lists, so tests compare them whole.
 */
#include "DirBox.h"
#include "FileBox.h"
#include "Folders.h"
#include "MainWindow.h"
#include "TestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tesvora::app::DirBox;
using tesvora::app::FileBox;
using tesvora::app::MainWindow;
using tesvora::app::test::FakeDialogs;
using tesvora::app::test::makeTree;

// Choosing the bank with the directory tree and the file list, on real folders.
class BankSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void treeShowsTheChainAndItsSubfolders();
    void settingTheDirectoryFiresNothing();
    void subfolderJoinsTheChain();
    void chainNodeAboveCutsTheNodesBelow();
    void lastNodeWithSubfoldersDoesNothing();
    void lastNodeWithoutSubfoldersReadsItAgain();
    void enterActsLikeDoubleClick();
    void clicksAndArrowKeysChangeNothing();
    void missingBankFolderShowsAnEmptyChain();
    void listHoldsVisibleFilesOnlySortedIgnoringCase();
    void listKeepsTheSelectedNameAcrossFolders_data();
    void listKeepsTheSelectedNameAcrossFolders();
    void choosingANameSetsPathAndLabel();
    void enterOnANameChoosesIt();
    void listFollowsTheFolderOnDisk();
    void changingFolderKeepsTheEarlierChoice();
    void choosingWithoutSelectionEndsWithSeparator();
    void choosingAtTheTopNodeKeepsOneSlash();
    void aFolderTypedInMovesTreeAndList();
    void aTypedPathThatIsNoFolderMovesNothing();

private:
    void openWindow(const QString& bankFolder);
    QTreeWidgetItem* node(const QString& text) const;
    void doubleClick(QTreeWidgetItem* item);
    void doubleClick(const QString& fileName);
    QStringList chain() const;
    QStringList subfolders() const;
    QStringList listed() const;
    QString label() const { return m_window->findChild<QLabel*>(QString::fromUtf8("标签文件名"))->text(); }

    // A fresh folder tree for every test, so no test sees what another one made.
    std::unique_ptr<QTemporaryDir> m_root;
    // The folder the window opens on; Excel格式 under the root, holding the files most tests look
    // at.
    QString m_bankFolder;
    FakeDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_window;
    // Found by object name in openWindow; both are children of m_window and go with it.
    DirBox* m_dirBox = nullptr;
    FileBox* m_fileBox = nullptr;
};

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The tree's nodes for `path`: its root ("/", or a drive on Windows), then one per folder.
QStringList pieces(const QString& path)
{
    const tesvora::app::FolderRoot root = tesvora::app::rootOfPath(path);
    // The root is split off first and the rest split on '/', dropping empties so a trailing slash
    // adds no node. With "/" as the root, "/tmp/x/Excel格式" gives "/", "tmp", "x" and "Excel格式".
    return QStringList { root.label } + path.mid(root.path.size()).split(u'/', Qt::SkipEmptyParts);
}

// `path` as the window shows it: backslashes on Windows.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void BankSelectionTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_bankFolder = m_root->path() + text("/Excel格式");
    // makeTree takes paths relative to the root; a trailing slash makes an empty folder and
    // anything else a file. The set mixes dot names, a ~$ name, mixed-case names and extensions,
    // and a second folder whose a.XLS differs from A.xls only in case.
    QVERIFY(makeTree(m_root->path(),
        { text("top.xls"), text("Excel格式/Beta/inner.xls"), text("Excel格式/alpha/"), text("Excel格式/.cache/"),
            text("Excel格式/b.txt"), text("Excel格式/A.xls"), text("Excel格式/题库 一.xlsx"),
            text("Excel格式/.hidden.xls"), text("Excel格式/~$题库 一.xlsx"), text("Excel格式/c.DOC"),
            text("Other/a.XLS"), text("Other/zz.xls") }));
    openWindow(m_bankFolder);
}

void BankSelectionTest::cleanup()
{
    m_window.reset();
    m_root.reset();
}

void BankSelectionTest::openWindow(const QString& bankFolder)
{
    // Also called from a test to replace the window made in init.
    m_window = std::make_unique<MainWindow>(bankFolder, m_dialogs);
    m_dirBox = m_window->findChild<DirBox*>(text("目录框1"));
    m_fileBox = m_window->findChild<FileBox*>(text("文件框1"));
    // A missing widget fails here with a message naming both, before any test dereferences them.
    QVERIFY2(m_dirBox && m_fileBox, "目录框1 or 文件框1 is missing");
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

QTreeWidgetItem* BankSelectionTest::node(const QString& text) const
{
    // Searches the whole tree for an exact label.
    const auto found = m_dirBox->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // Null unless exactly one node matches, so an ambiguous label fails in doubleClick like a
    // missing one.
    return found.size() == 1 ? found.constFirst() : nullptr;
}

void BankSelectionTest::doubleClick(QTreeWidgetItem* item)
{
    QVERIFY(item);
    // The centre of the item's rectangle is in viewport coordinates, which is where the view takes
    // its mouse events.
    const QPoint centre = m_dirBox->visualItemRect(item).center();
    QTest::mouseDClick(m_dirBox->viewport(), Qt::LeftButton, {}, centre);
}

void BankSelectionTest::doubleClick(const QString& fileName)
{
    const auto found = m_fileBox->findItems(fileName, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QPoint centre = m_fileBox->visualItemRect(found.constFirst()).center();
    // A single click selects the name first, then the double-click chooses it, as a user would.
    QTest::mouseClick(m_fileBox->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(m_fileBox->viewport(), Qt::LeftButton, {}, centre);
}

// The selected node and everything above it, top first.
QStringList BankSelectionTest::chain() const
{
    QStringList texts;
    // Prepending while walking up puts the top node first; with no current item the list is empty.
    for (QTreeWidgetItem* item = m_dirBox->currentItem(); item; item = item->parent())
        texts.prepend(item->text(0));
    return texts;
}

QStringList BankSelectionTest::subfolders() const
{
    QStringList texts;
    QTreeWidgetItem* last = m_dirBox->currentItem();
    // Only the current node's children count; the list is empty when there is no current item.
    for (int i = 0; last && i < last->childCount(); ++i)
        texts.append(last->child(i)->text(0));
    return texts;
}

QStringList BankSelectionTest::listed() const
{
    QStringList texts;
    for (int row = 0; row < m_fileBox->count(); ++row)
        texts.append(m_fileBox->item(row)->text());
    return texts;
}

void BankSelectionTest::treeShowsTheChainAndItsSubfolders()
{
    // directory() uses native separators, while m_bankFolder uses '/'.
    QCOMPARE(m_dirBox->directory(), native(m_bankFolder));
    QCOMPARE(chain(), pieces(m_bankFolder));
    // The hidden .cache is shown, and the order ignores case, so alpha comes before Beta.
    QCOMPARE(subfolders(), (QStringList { text(".cache"), text("alpha"), text("Beta") }));
    // Besides the chain, the top level holds one node per default root.
    QCOMPARE(m_dirBox->topLevelItemCount(), int(tesvora::app::defaultFolderRoots().size()));
    // Every node of the chain is expanded, so the current folder is visible.
    for (QTreeWidgetItem* item = m_dirBox->currentItem(); item; item = item->parent())
        QVERIFY2(item->isExpanded(), qPrintable(item->text(0)));
    QCOMPARE(m_dirBox->selectedItems(), QList<QTreeWidgetItem*> { m_dirBox->currentItem() });
}

void BankSelectionTest::settingTheDirectoryFiresNothing()
{
    QSignalSpy changed(m_dirBox, &DirBox::directoryChanged);
    // Setting the directory from code moves the tree but emits nothing, so the file list stays on
    // the bank folder.
    m_dirBox->setDirectory(m_root->path() + text("/Other"));
    QCOMPARE(chain(), pieces(m_root->path() + text("/Other")));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_fileBox->directory(), m_bankFolder);
}

void BankSelectionTest::subfolderJoinsTheChain()
{
    QSignalSpy changed(m_dirBox, &DirBox::directoryChanged);
    // Double-clicking a subfolder emits once and extends the chain; the sibling alpha is no longer
    // in the tree.
    doubleClick(node(text("Beta")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_dirBox->directory(), native(m_bankFolder + text("/Beta")));
    QCOMPARE(chain(), pieces(m_bankFolder + text("/Beta")));
    QVERIFY(!node(text("alpha")));
    QCOMPARE(listed(), QStringList { text("inner.xls") });
}

void BankSelectionTest::chainNodeAboveCutsTheNodesBelow()
{
    QSignalSpy changed(m_dirBox, &DirBox::directoryChanged);
    // The root's own folder name is a chain node above Excel格式; double-clicking it cuts the chain
    // back to there.
    doubleClick(node(QDir(m_root->path()).dirName()));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_dirBox->directory(), native(m_root->path()));
    QCOMPARE(chain(), pieces(m_root->path()));
    QCOMPARE(subfolders(), (QStringList { text("Excel格式"), text("Other") }));
    // top.xls is the only file directly under the root.
    QCOMPARE(listed(), QStringList { text("top.xls") });
}

void BankSelectionTest::lastNodeWithSubfoldersDoesNothing()
{
    QSignalSpy changed(m_dirBox, &DirBox::directoryChanged);
    // A file added on disk; double-clicking the current node, which has subfolders, neither emits
    // nor rereads it, and the list checked right after does not show it.
    QVERIFY(makeTree(m_bankFolder, { text("late.xls") }));
    doubleClick(node(text("Excel格式")));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(subfolders(), (QStringList { text(".cache"), text("alpha"), text("Beta") }));
    QVERIFY(!listed().contains(text("late.xls")));
}

void BankSelectionTest::lastNodeWithoutSubfoldersReadsItAgain()
{
    // alpha starts with no files and no subfolders.
    doubleClick(node(text("alpha")));
    QCOMPARE(listed(), QStringList {});
    QVERIFY(makeTree(m_bankFolder + text("/alpha"), { text("new.xls"), text("deeper/") }));
    // The spy is made after the first double-click, so only the second one counts.
    QSignalSpy changed(m_dirBox, &DirBox::directoryChanged);
    doubleClick(node(text("alpha")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_dirBox->directory(), native(m_bankFolder + text("/alpha")));
    QCOMPARE(subfolders(), QStringList { text("deeper") });
    QCOMPARE(listed(), QStringList { text("new.xls") });
}

void BankSelectionTest::enterActsLikeDoubleClick()
{
    // The tree takes focus so the key reaches it; Return on the current node acts like a
    // double-click on it.
    m_dirBox->setFocus();
    m_dirBox->setCurrentItem(node(text("Beta")));
    QSignalSpy changed(m_dirBox, &DirBox::directoryChanged);
    QTest::keyClick(m_dirBox, Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_dirBox->directory(), native(m_bankFolder + text("/Beta")));
    QCOMPARE(listed(), QStringList { text("inner.xls") });
}

void BankSelectionTest::clicksAndArrowKeysChangeNothing()
{
    QSignalSpy changed(m_dirBox, &DirBox::directoryChanged);
    const QStringList filesBefore = listed();
    // Single clicks and arrow keys only move the selection.
    QTest::mouseClick(m_dirBox->viewport(), Qt::LeftButton, {}, m_dirBox->visualItemRect(node(text("Beta"))).center());
    QTest::keyClick(m_dirBox, Qt::Key_Up);
    QTest::keyClick(m_dirBox, Qt::Key_Up);
    QTest::mouseClick(
        m_fileBox->viewport(), Qt::LeftButton, {}, m_fileBox->visualItemRect(m_fileBox->item(0)).center());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_dirBox->directory(), native(m_bankFolder));
    QCOMPARE(listed(), filesBefore);
    // The clicked first row is selected but not chosen, so the bank path stays empty and the label
    // keeps its prompt.
    QCOMPARE(m_fileBox->selectedName(), text("A.xls"));
    QCOMPARE(m_window->bankFilePath(), QString());
    QCOMPARE(label(), text("双击选择题库："));
}

void BankSelectionTest::missingBankFolderShowsAnEmptyChain()
{
    const QString missing = m_root->path() + text("/无此目录/Excel格式");
    // A bank folder that does not exist still gives the full chain, but nothing below it, no files
    // and no warning.
    openWindow(missing);
    QCOMPARE(chain(), pieces(missing));
    QCOMPARE(subfolders(), QStringList {});
    QCOMPARE(listed(), QStringList {});
    QVERIFY(m_dialogs.warnings.isEmpty());
}

void BankSelectionTest::listHoldsVisibleFilesOnlySortedIgnoringCase()
{
    // Only visible files of any extension: dot names, the ~$ name and folders are left out, and
    // the order ignores case.
    QCOMPARE(listed(), (QStringList { text("A.xls"), text("b.txt"), text("c.DOC"), text("题库 一.xlsx") }));
    QCOMPARE(m_fileBox->selectedName(), QString());
    QCOMPARE(m_fileBox->selectionMode(), QAbstractItemView::SingleSelection);
}

void BankSelectionTest::listKeepsTheSelectedNameAcrossFolders_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    // Rows hold the name selected before, the folder moved to under the root, and the name
    // expected to be selected after; A.xls finds a.XLS because names match ignoring case.
    QTest::newRow("same name, other case") << text("A.xls") << text("Other") << text("a.XLS");
    QTest::newRow("name not there") << text("b.txt") << text("Other") << QString();
    QTest::newRow("nothing selected") << QString() << text("Other") << QString();
    QTest::newRow("same folder again") << text("c.DOC") << text("Excel格式") << text("c.DOC");
}

void BankSelectionTest::listKeepsTheSelectedNameAcrossFolders()
{
    QFETCH(QString, selected);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    const auto items = m_fileBox->findItems(selected, Qt::MatchExactly);
    // An empty or absent name finds no item, so the row starts with nothing selected.
    m_fileBox->setCurrentItem(items.isEmpty() ? nullptr : items.constFirst());
    QCOMPARE(m_fileBox->selectedName(), selected);
    // Moving to the same folder again keeps the selection, as the last row checks.
    m_fileBox->setDirectory(m_root->path() + QLatin1Char('/') + folder);
    QCOMPARE(m_fileBox->selectedName(), expected);
    // Exactly one item is selected when a name was kept, and none otherwise.
    QCOMPARE(m_fileBox->selectedItems().size(), expected.isEmpty() ? 0 : 1);
}

void BankSelectionTest::choosingANameSetsPathAndLabel()
{
    // Each double-click replaces the earlier choice; path and label use native separators.
    doubleClick(text("题库 一.xlsx"));
    const QString first = m_bankFolder + text("/题库 一.xlsx");
    QCOMPARE(m_window->bankFilePath(), native(first));
    QCOMPARE(label(), text("被选择题库：") + native(first));
    doubleClick(text("A.xls"));
    QCOMPARE(m_window->bankFilePath(), native(m_bankFolder + text("/A.xls")));
    QCOMPARE(label(), text("被选择题库：") + native(m_bankFolder + text("/A.xls")));
}

void BankSelectionTest::enterOnANameChoosesIt()
{
    // Activated and focused so the key clicks reach the list.
    m_window->activateWindow();
    m_fileBox->setFocus();
    QTest::keyClick(m_fileBox, Qt::Key_Down);
    QTest::keyClick(m_fileBox, Qt::Key_Down);
    QCOMPARE(m_window->bankFilePath(), QString()); // moving only selects
    QTest::keyClick(m_fileBox, Qt::Key_Return);
    // Return chooses whichever row is current, so the expected path is built from that row's text.
    QCOMPARE(m_window->bankFilePath(), m_bankFolder + QLatin1Char('/') + m_fileBox->currentItem()->text());
    QCOMPARE(label(), text("被选择题库：") + m_window->bankFilePath());
    QVERIFY(m_fileBox->currentItem()->isSelected());
}

void BankSelectionTest::listFollowsTheFolderOnDisk()
{
    // The list follows the shown folder on disk. New and removed files appear after a while, which
    // QTRY_COMPARE waits for, while the ~$ name stays hidden and the chosen name stays selected.
    doubleClick(text("c.DOC"));
    QVERIFY(makeTree(m_bankFolder, { text("新题库.xlsx"), text("~$新题库.xlsx") }));
    const QStringList withNew { text("A.xls"), text("b.txt"), text("c.DOC"), text("新题库.xlsx"),
        text("题库 一.xlsx") };
    QTRY_COMPARE(listed(), withNew);
    QCOMPARE(m_fileBox->selectedName(), text("c.DOC"));
    QVERIFY(QFile::remove(m_bankFolder + text("/b.txt")));
    QTRY_COMPARE(listed(), (QStringList { text("A.xls"), text("c.DOC"), text("新题库.xlsx"), text("题库 一.xlsx") }));
    // Another folder shown: changes in the one before are no longer followed.
    doubleClick(node(text("Beta")));
    QVERIFY(makeTree(m_bankFolder, { text("later.xls") }));
    QVERIFY(makeTree(m_bankFolder + text("/Beta"), { text("second.xls") }));
    // Only Beta's new file appears; later.xls, made in the folder shown before, is never listed.
    QTRY_COMPARE(listed(), (QStringList { text("inner.xls"), text("second.xls") }));
}

void BankSelectionTest::changingFolderKeepsTheEarlierChoice()
{
    doubleClick(text("A.xls"));
    // Moving up to the root and then into Other passes through a folder without A.xls.
    doubleClick(node(QDir(m_root->path()).dirName()));
    doubleClick(node(text("Other")));
    QCOMPARE(m_fileBox->selectedName(), QString()); // lost on the way through a folder without it
    QCOMPARE(m_window->bankFilePath(), native(m_bankFolder + text("/A.xls")));
    QCOMPARE(label(), text("被选择题库：") + native(m_bankFolder + text("/A.xls")));
    // The earlier choice lasts until a name in the new folder is chosen.
    doubleClick(text("zz.xls"));
    QCOMPARE(m_window->bankFilePath(), native(m_root->path() + text("/Other/zz.xls")));
}

void BankSelectionTest::choosingWithoutSelectionEndsWithSeparator()
{
    // With no selected name, the folder is joined with an empty name, so the path ends with the
    // separator.
    m_window->ChooseBank();
    QCOMPARE(m_window->bankFilePath(), native(m_bankFolder + text("/")));
    QCOMPARE(label(), text("被选择题库：") + native(m_bankFolder + text("/")));
}

void BankSelectionTest::choosingAtTheTopNodeKeepsOneSlash()
{
    // "/" here; the drive holding the temporary folder on Windows.
    const tesvora::app::FolderRoot root = tesvora::app::rootOfPath(m_root->path());
    // Searches the top-level nodes only; value(0) gives null when none matches, and doubleClick
    // then fails on it.
    QTreeWidgetItem* top = m_dirBox->findItems(root.label, Qt::MatchExactly).value(0);
    doubleClick(top);
    QCOMPARE(m_dirBox->directory(), native(root.path));
    QCOMPARE(chain(), QStringList { root.label });
    // Clears the list's current row so the choice is the folder alone. A root path already ends in
    // a separator, and no second one is added.
    m_fileBox->setCurrentRow(-1);
    m_window->ChooseBank();
    QCOMPARE(m_window->bankFilePath(), native(root.path));
    QCOMPARE(label(), text("被选择题库：") + native(root.path));
}

void BankSelectionTest::aFolderTypedInMovesTreeAndList()
{
    // What reaches a network share, which the tree cannot list: typed in from its context menu.
    m_dialogs.nextFolder = QDir::toNativeSeparators(m_root->path() + text("/Other"));
    // GoToFolder asks the fake dialogs for a folder, offering the current bank folder, and moves
    // both tree and list when the answer is an existing folder.
    m_window->GoToFolder();
    QCOMPARE(m_dialogs.folderRequests, QStringList { m_bankFolder });
    QCOMPARE(m_dirBox->directory(), native(m_root->path() + text("/Other")));
    QCOMPARE(listed(), (QStringList { text("a.XLS"), text("zz.xls") }));
    doubleClick(text("zz.xls"));
    QCOMPARE(m_window->bankFilePath(), native(m_root->path() + text("/Other/zz.xls")));
}

void BankSelectionTest::aTypedPathThatIsNoFolderMovesNothing()
{
    // Neither a missing path nor a file is accepted; each warns with the typed text and moves
    // neither widget.
    for (const QString& typed : { m_root->path() + text("/没有这个文件夹"), m_bankFolder + text("/b.txt") }) {
        m_dialogs.nextFolder = typed;
        m_window->GoToFolder();
        QCOMPARE(m_dialogs.warnings.last(), text("信息：|找不到文件夹：\n") + typed);
        QCOMPARE(m_dirBox->directory(), native(m_bankFolder));
        QCOMPARE(m_fileBox->directory(), m_bankFolder);
    }
    m_dialogs.nextFolder.reset(); // cancelled
    m_window->GoToFolder();
    // With no answer, GoToFolder adds no warning, so the count stays at the two from the loop.
    QCOMPARE(m_dialogs.warnings.size(), 2);
}

QTEST_MAIN(BankSelectionTest)
#include "BankSelectionTest.moc"
