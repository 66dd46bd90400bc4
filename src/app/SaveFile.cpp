#include "SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tesvora::app {

namespace {

using paper::PaperFormat;

QString fromUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Why the folder of `path` cannot take a new file, as far as can be told; "" when it seems able to.
QString folderProblem(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return fromUtf8("文件夹不存在");
    if (!folder.isDir())
        return fromUtf8("所在的路径不是文件夹");
    if (!folder.isWritable())
        return fromUtf8("没有在该文件夹中写入的权限");
    return {};
}

// Why writing failed, from what Qt tells and the stage it failed at (QSaveFile forgets why a
// commit failed unless the rename did), with the system's own words for whoever looks into it.
QString failureReason(const QSaveFile& file, const QString& path, bool opened)
{
    QString reason;
    if (!opened)
        reason = folderProblem(path).isEmpty() ? fromUtf8("无法创建文件") : folderProblem(path);
    else if (file.error() == QFileDevice::RenameError)
        reason = fromUtf8("无法替换原有文件，它可能正被其他程序使用");
    else
        reason = fromUtf8("写入失败，磁盘可能已满");
    if (file.error() == QFileDevice::NoError)
        return reason;
    return reason + fromUtf8("（") + file.errorString() + fromUtf8("）");
}

} // namespace

const QList<FileType>& paperFileTypes()
{
    static const QList<FileType> types {
        { fromUtf8("试卷文本 (*.doc)"), QStringLiteral("doc"), PaperFormat::Text },
        { fromUtf8("纯文本 (*.txt)"), QStringLiteral("txt"), PaperFormat::Text },
        { fromUtf8("Word 文档 (*.docx)"), QStringLiteral("docx"), PaperFormat::Docx },
        { fromUtf8("PDF 文档 (*.pdf)"), QStringLiteral("pdf"), PaperFormat::Pdf },
    };
    return types;
}

const QList<FileType>& keyFileTypes()
{
    static const QList<FileType> types { paperFileTypes()[1], paperFileTypes()[2], paperFileTypes()[3] };
    return types;
}

QStringList typeFilters(const QList<FileType>& types)
{
    QStringList filters;
    for (const FileType& type : types)
        filters.append(type.filter);
    return filters;
}

int typeIndexForPath(const QList<FileType>& types, const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (int i = 0; i < types.size(); ++i) {
        if (suffix.compare(types[i].suffix, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

SaveTarget saveTarget(const SaveChoice& choice, const QList<FileType>& types)
{
    const FileType& selected = types.value(choice.typeIndex, types.constFirst());
    if (const auto typed = paper::formatFromFileName(choice.path.toStdString()))
        return { choice.path, *typed };
    const QFileInfo info(choice.path);
    if (info.suffix().isEmpty() && !info.fileName().endsWith(QLatin1Char('.')))
        return { choice.path + QLatin1Char('.') + selected.suffix, selected.format };
    return { choice.path, selected.format };
}

std::optional<QString> writeFileSafely(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Never fall back to writing over the file in place: a failure must leave it whole.
    file.setDirectWriteFallback(false);
    // Unbuffered: a write that fails in a buffer flushed at commit would go unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failureReason(file, path, false);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failureReason(file, path, true);
    return std::nullopt;
}

} // namespace tesvora::app
