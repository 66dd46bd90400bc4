#include "DirBox.h"

#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

namespace tesvora::app {

namespace {

// Chain nodes carry their depth (0 for a root); subfolder nodes carry kSubfolder. Roots carry
// their index in kRootRole.
constexpr int kDepthRole = Qt::UserRole;
constexpr int kRootRole = Qt::UserRole + 1;
constexpr int kSubfolder = -1;

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

int depthOf(const QTreeWidgetItem* node)
{
    return node->data(0, kDepthRole).toInt();
}

// `root` with one '/' at its end, so that "/home/li" does not hold "/home/lin".
QString withSlash(const QString& root)
{
    return root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
}

} // namespace

DirBox::DirBox(QWidget* parent)
    : QTreeWidget(parent)
    , m_roots(defaultFolderRoots())
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setDragEnabled(false);
    setIndentation(12);
}

void DirBox::setRoots(const QList<FolderRoot>& roots)
{
    if (roots.isEmpty())
        return;
    const QString current = QDir::fromNativeSeparators(directory());
    m_roots = roots;
    m_root = 0;
    m_chain.clear();
    if (holdingRoot(current) >= 0)
        setDirectory(current);
    else
        rebuild();
}

QString DirBox::directory() const
{
    QString path = m_roots.at(m_root).path;
    if (!m_chain.isEmpty())
        path = withSlash(path) + m_chain.join(QLatin1Char('/'));
    return QDir::toNativeSeparators(path);
}

void DirBox::setDirectory(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    m_root = holdingRoot(clean);
    if (m_root < 0) {
        m_roots.append(rootOfPath(clean)); // a network share or a drive typed in
        m_root = int(m_roots.size()) - 1;
    }
    const QString root = withSlash(m_roots.at(m_root).path);
    m_chain = clean.mid(std::min(root.size(), clean.size())).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    rebuild();
}

int DirBox::holdingRoot(const QString& path) const
{
    int best = -1;
    for (int i = 0; i < m_roots.size(); ++i) {
        const QString root = withSlash(m_roots.at(i).path);
        const bool holds = withSlash(path).startsWith(root, kPathCase);
        if (holds && (best < 0 || root.size() > withSlash(m_roots.at(best).path).size()))
            best = i;
    }
    return best;
}

void DirBox::rebuild()
{
    clear();
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < m_roots.size(); ++i) {
        QTreeWidgetItem* root = addRoot(i);
        if (i == m_root)
            node = root;
    }
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    for (int depth = 1; depth <= m_chain.size(); ++depth) {
        node = new QTreeWidgetItem(node, { m_chain.at(depth - 1) });
        node->setToolTip(0, m_chain.at(depth - 1)); // deep names run past the tree's edge
        node->setData(0, kDepthRole, depth);
        node->setIcon(0, openIcon);
    }
    addSubfolders(node);
    expandAll();
    setCurrentItem(node);
}

QTreeWidgetItem* DirBox::addRoot(int index)
{
    const FolderRoot& root = m_roots.at(index);
    auto* node = new QTreeWidgetItem(this, { root.label });
    node->setToolTip(0, QDir::toNativeSeparators(root.path));
    node->setData(0, kDepthRole, 0);
    node->setData(0, kRootRole, index);
    const auto icon = index == m_root ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon;
    node->setIcon(0, style()->standardIcon(icon));
    return node;
}

void DirBox::addSubfolders(QTreeWidgetItem* lastNode)
{
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto filters = QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : QDir(directory()).entryList(filters, QDir::Name | QDir::IgnoreCase)) {
        auto* folder = new QTreeWidgetItem(lastNode, { name });
        folder->setToolTip(0, name);
        folder->setData(0, kDepthRole, kSubfolder);
        folder->setIcon(0, closedIcon);
    }
}

void DirBox::activateNode(QTreeWidgetItem* node)
{
    const int depth = depthOf(node);
    if (depth == 0 && node->data(0, kRootRole).toInt() != m_root) {
        m_root = node->data(0, kRootRole).toInt();
        m_chain.clear();
    } else if (depth == kSubfolder) {
        m_chain.append(node->text(0));
    } else if (depth < m_chain.size()) {
        m_chain = m_chain.mid(0, depth);
    } else if (node->childCount() > 0) {
        return; // the last node already lists its subfolders
    }
    rebuild();
    emit directoryChanged();
}

void DirBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Handled here rather than through activated(), which some styles send on a single click.
    if (QTreeWidgetItem* node = itemAt(event->position().toPoint()))
        activateNode(node);
}

void DirBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QString::fromUtf8("转到文件夹…"), this, &DirBox::folderPathRequested);
    menu.exec(event->globalPos());
}

void DirBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentItem())
        activateNode(currentItem());
    else
        QTreeWidget::keyPressEvent(event);
}

} // namespace tesvora::app
