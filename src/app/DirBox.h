#pragma once

#include "Folders.h"

#include <QList>
#include <QStringList>
#include <QTreeWidget>

namespace tesvora::app {

// The directory tree of the bank choice: the current directory as a chain of open folders from its
// root down, with the subfolders of its last node beneath it, and the other roots (Windows' drives,
// Documents, Desktop) closed beside it. Only a double-click or Enter on a node moves it; code setting
// the directory fires nothing.
class DirBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit DirBox(QWidget* parent = nullptr);

    // Sets the tops of the tree (see defaultFolderRoots, which it starts with) and rebuilds it on
    // the current directory; an empty list keeps the roots it has.
    void setRoots(const QList<FolderRoot>& roots);

    // The roots the tree shows, a root added for a directory outside all of them included.
    const QList<FolderRoot>& roots() const { return m_roots; }

    // The current directory with native separators: its root followed by the chain ("C:\Users\李",
    // "/home/li"); the root alone for a top node ("/", "C:\", "\\server\share").
    QString directory() const;

    // Rebuilds the tree for `path` (absolute, either separator; a missing folder still shows as a
    // chain with no subfolders) under the root that holds it most closely; a path under none of
    // them, such as a network share, brings its own root. Emits nothing.
    void setDirectory(const QString& path);

signals:
    // The user moved the tree to another directory, or re-read a last node without subfolders.
    void directoryChanged();
    // The user asked, from the context menu, to type in a folder to go to.
    void folderPathRequested();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // No connecting lines or expand buttons are drawn.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override { }

private:
    void activateNode(QTreeWidgetItem* node);
    void rebuild();
    QTreeWidgetItem* addRoot(int index);
    void addSubfolders(QTreeWidgetItem* lastNode);
    // The index of the root that holds `path` ('/' separators) most closely; -1 for none.
    int holdingRoot(const QString& path) const;

    QList<FolderRoot> m_roots;
    // Which root the chain hangs under.
    int m_root = 0;
    // The chain below the root, one folder name per piece.
    QStringList m_chain;
};

} // namespace tesvora::app
