#include "SaveFile.h"

#include "SaveFiles.h"

#include <QFileInfo>

#include <filesystem>

namespace tesvora::app {

namespace {

using paper::PaperFormat;

QString fromUtf8(const char* text)
{
    return QString::fromUtf8(text);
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

std::optional<SaveFailure> writeFilesSafely(const QList<FileBytes>& files)
{
    std::vector<paper::FileToSave> toSave;
    for (const FileBytes& file : files)
        toSave.push_back({ std::filesystem::path(file.path.toStdU16String()), file.bytes.toStdString() });
    const auto saved = paper::saveFiles(toSave);
    if (saved)
        return std::nullopt;
    QString reason = QString::fromStdString(saved.error().reason());
    if (!saved.error().detail.empty())
        reason += fromUtf8("（") + QString::fromLocal8Bit(saved.error().detail) + fromUtf8("）");
    return SaveFailure { QString::fromStdU16String(saved.error().path.u16string()), reason };
}

} // namespace tesvora::app
