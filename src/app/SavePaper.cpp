// "保存" and "导出答案表…": the paper and its key written to the file the teacher names.
#include "MainWindow.h"

#include "AnswerKey.h"
#include "Dialogs.h"
#include "PaperBox.h"
#include "PaperFile.h"
#include "PaperText.h"
#include "SaveFile.h"
#include "VersionText.h"

#include <QDir>

namespace tesvora::app {

namespace {

QString messageTitle()
{
    return QString::fromUtf8(paper::kMessageTitle.data(), qsizetype(paper::kMessageTitle.size()));
}

} // namespace

// Builds one document per paper version from the box's text and, only when the save goes through,
// records that text as the saved paper; a cancelled dialog or a failed write leaves the saved
// paper as it was and returns false.
bool MainWindow::SavePaper()
{
    const std::string paper = m_controls.paperBox->paperText();
    std::vector<paper::WrittenDocument> documents;
    for (const std::string& text : versionTexts(paper))
        documents.push_back(paper::paperDocument(text, m_pageSetup));
    if (!saveDocuments(documents, paperFileTypes(), m_lastPaperPath, QString()))
        return false;
    m_savedPaper = paper;
    return true;
}

// versionKeys gives nothing when any version lacks an answer key, so the teacher is warned and no
// dialog opens; a failed save has already shown its own warning, so its result is not needed here.
void MainWindow::ExportAnswerKey()
{
    const auto keys = versionKeys(m_controls.paperBox->paperText());
    if (!keys) {
        m_dialogs.showWarning(
            messageTitle(), QString::fromUtf8("试卷中没有“正确答案：”行，没有可以导出的答案。请先加入带答案的题目。"));
        return;
    }
    std::vector<paper::WrittenDocument> documents;
    for (const paper::AnswerKey& key : *keys)
        documents.push_back(paper::keyDocument(key));
    saveDocuments(documents, keyFileTypes(), m_lastKeyPath, QString::fromUtf8("导出答案表"));
}

void MainWindow::ChoosePageSetup()
{
    if (const auto chosen = m_dialogs.askPageSetup(m_pageSetup))
        m_pageSetup = *chosen;
}

// The dialog preselects the type whose suffix ends the last path. That path is updated as soon as
// a target is confirmed, even if writing then fails, so the next dialog opens there. With a single
// document the chosen path is used as it is; with several, versionFileName derives each version's
// file from it. All bytes are produced before anything is written, so a conversion error leaves
// every file untouched, and writeFilesSafely then writes all of the files or none.
bool MainWindow::saveDocuments(const std::vector<paper::WrittenDocument>& documents, const QList<FileType>& types,
    QString& lastPath, const QString& title)
{
    const auto choice = m_dialogs.askSaveFile(title, lastPath, typeFilters(types), typeIndexForPath(types, lastPath));
    if (!choice)
        return false;
    const SaveTarget target = saveTarget(*choice, types);
    lastPath = target.path;
    QList<FileBytes> files;
    for (std::size_t version = 0; version < documents.size(); ++version) {
        const QString path = documents.size() == 1
            ? target.path
            : QString::fromStdString(paper::versionFileName(target.path.toStdString(), int(version)));
        const auto bytes = print::paperFileBytes(documents[version], target.format, m_pageSetup);
        if (!bytes)
            return saveFailed(path, bytes.error());
        files.append({ path, *bytes });
    }
    if (const auto failure = writeFilesSafely(files))
        return saveFailed(failure->path, failure->reason);
    return true;
}

// Returns false so that callers can return its result directly as a failed save.
bool MainWindow::saveFailed(const QString& path, const QString& reason)
{
    m_dialogs.showWarning(
        messageTitle(), QString::fromUtf8("无法保存文件：\n%1\n\n%2").arg(QDir::toNativeSeparators(path), reason));
    return false;
}

} // namespace tesvora::app
