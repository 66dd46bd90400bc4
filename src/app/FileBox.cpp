#include "FileBox.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tesvora::app {

namespace {

// Office keeps a lock file beside an open workbook; it is no bank and cannot be read as one.
bool isOfficeLockFile(const QString& name)
{
    return name.startsWith(QLatin1String("~$"));
}

} // namespace

FileBox::FileBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileBox::relist);
}

void FileBox::setDirectory(const QString& path)
{
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_directory = path;
    if (QFileInfo(path).isDir())
        m_watcher.addPath(path);
    relist();
}

void FileBox::relist()
{
    const QString previous = selectedName();
    clear();
    // Without QDir::Hidden, hidden files (names starting with "." here) are left out; folders never come in.
    for (const QString& name : QDir(m_directory).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (isOfficeLockFile(name))
            continue;
        // A long name is cut at the list's edge; the tooltip shows it whole.
        auto* item = new QListWidgetItem(name, this);
        item->setToolTip(name);
    }
    for (int row = 0; row < count() && !previous.isEmpty(); ++row) {
        if (item(row)->text().compare(previous, Qt::CaseInsensitive) == 0) {
            setCurrentRow(row);
            return;
        }
    }
    setCurrentRow(-1);
}

QString FileBox::selectedName() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

void FileBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The presses before the double-click have already moved the selection.
    QListWidget::mouseDoubleClickEvent(event);
    if (itemAt(event->position().toPoint()))
        emit nameDoubleClicked();
}

void FileBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !currentItem()) {
        QListWidget::keyPressEvent(event);
        return;
    }
    // The current name may have the focus frame without being selected; Enter chooses it all the same.
    currentItem()->setSelected(true);
    emit nameDoubleClicked();
}

} // namespace tesvora::app
