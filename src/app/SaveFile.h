#pragma once

#include "Dialogs.h"
#include "PaperFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tesvora::app {

// One type a save dialog offers: its filter text and the format it writes.
struct FileType {
    QString filter; // "Word 文档 (*.docx)"
    QString suffix; // "docx"
    paper::PaperFormat format;
};

// The paper's types in the order offered: "试卷文本 (*.doc)" (the default), "纯文本 (*.txt)",
// "Word 文档 (*.docx)", "PDF 文档 (*.pdf)".
const QList<FileType>& paperFileTypes();

// The answer key's types: plain text, Word and PDF.
const QList<FileType>& keyFileTypes();

// The filters of `types`, in order, for the save dialog.
QStringList typeFilters(const QList<FileType>& types);

// The index in `types` of the type whose suffix ends `path` (ignoring case); 0 when none does.
int typeIndexForPath(const QList<FileType>& types, const QString& path);

// Where a confirmed save goes and in which format.
struct SaveTarget {
    QString path;
    paper::PaperFormat format;
};

// The target for `choice`: a typed extension that names a format wins; otherwise the selected
// type's format, with its suffix added when the name has no extension at all. An index outside
// `types` counts as the first type.
SaveTarget saveTarget(const SaveChoice& choice, const QList<FileType>& types);

// One file of a save and all it is to hold.
struct FileBytes {
    QString path;
    QByteArray bytes;
};

// Why a save failed: the file it failed on and the reason in Chinese, the system's words after it.
struct SaveFailure {
    QString path;
    QString reason;
};

// Writes every one of `files` as paper::saveFiles does: all of them or, on a failure, none, every
// existing file left as it was. Nothing on success.
std::optional<SaveFailure> writeFilesSafely(const QList<FileBytes>& files);

} // namespace tesvora::app
