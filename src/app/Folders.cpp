#include "Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace tesvora::app {

namespace {

#ifdef Q_OS_WIN
FolderRoot standardRoot(QStandardPaths::StandardLocation location, const char* label)
{
    return { QStandardPaths::writableLocation(location), QString::fromUtf8(label) };
}
#endif

// Copies the files (not the folders) of `from` into `to`.
void copyFiles(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), to + QLatin1Char('/') + name);
}

} // namespace

QList<FolderRoot> defaultFolderRoots()
{
#ifdef Q_OS_WIN
    QList<FolderRoot> roots;
    for (const QFileInfo& drive : QDir::drives())
        roots.append(rootOfPath(drive.absoluteFilePath()));
    for (const FolderRoot& folder : { standardRoot(QStandardPaths::DocumentsLocation, "文档"),
             standardRoot(QStandardPaths::DesktopLocation, "桌面") }) {
        if (!folder.path.isEmpty())
            roots.append(folder);
    }
    return roots;
#else
    return { FolderRoot { QStringLiteral("/"), QStringLiteral("/") } };
#endif
}

FolderRoot rootOfPath(const QString& path)
{
    // Windows' forms are told apart on every system, so that they are tested everywhere.
    QString clean = path;
    clean.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (clean.size() >= 2 && clean.at(0).isLetter() && clean.at(1) == QLatin1Char(':')) {
        const QString drive = clean.left(2).toUpper();
        return { drive + QLatin1Char('/'), drive };
    }
    if (clean.startsWith(QLatin1String("//"))) {
        const QStringList parts = clean.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const QString share = QLatin1String("//") + parts.mid(0, 2).join(QLatin1Char('/'));
        return { share, QString(share).replace(QLatin1Char('/'), QLatin1Char('\\')) };
    }
    return { QStringLiteral("/"), QStringLiteral("/") };
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool canWriteIn(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.tesvora-write-test-XXXXXX"));
    return probe.open();
}

QString prepareBankFolder(const QString& besideProgram, bool besideIsWritable, const QString& inDocuments)
{
    if (besideIsWritable || inDocuments.isEmpty())
        return besideProgram;
    if (QFileInfo(inDocuments).isDir())
        return inDocuments; // made at an earlier start: what the teacher keeps there stays as it is
    if (!QDir().mkpath(inDocuments))
        return besideProgram;
    copyFiles(besideProgram, inDocuments);
    return inDocuments;
}

} // namespace tesvora::app
