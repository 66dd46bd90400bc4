#pragma once

#include <QList>
#include <QString>

namespace tesvora::app {

// A folder at the top of the directory tree, with the name the tree shows for it.
struct FolderRoot {
    QString path; // absolute, '/' separators: "/", "C:/", "//server/share", a Documents folder
    QString label; // "/", "C:", "文档", "\\server\share"
};

// The tops of the directory tree: on Windows every drive, then the user's Documents ("文档") and
// Desktop ("桌面"); elsewhere "/" alone.
QList<FolderRoot> defaultFolderRoots();

// The top folder of absolute path `path` ('/' or '\' separators): "C:/" for a drive, "//server/share"
// for a network share (UNC), "/" for the rest. Its label is the native form without a trailing
// separator, except "/".
FolderRoot rootOfPath(const QString& path);

// The user's Documents folder; "" when the system names none.
QString documentsFolder();

// Whether a file can be created in `folder`: tried with a temporary file, since Windows' permission
// bits do not tell (a folder under Program Files looks writable to a teacher who may not write
// there). False for a missing folder or a file.
bool canWriteIn(const QString& folder);

// The name of the bank folder copied into Documents when the one beside the program is read-only.
inline constexpr char kDocumentsBankFolder[] = "Tesvora题库";

// The folder the tree and the list start in: `besideProgram` ("Excel格式" beside the program) when
// `besideIsWritable`; otherwise `inDocuments`, made at the first start with a copy of the files in
// `besideProgram` (the sample bank) and left as the teacher keeps it after that. `besideProgram` when
// `inDocuments` is "" or cannot be made.
QString prepareBankFolder(const QString& besideProgram, bool besideIsWritable, const QString& inDocuments);

} // namespace tesvora::app
