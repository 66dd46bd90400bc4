// "保存" and "导出答案表…": the paper and its key written to the file the teacher names.
#include "MainWindow.h"

#include "AnswerKey.h"
#include "Dialogs.h"
#include "PaperBox.h"
#include "PaperFile.h"
#include "PaperText.h"
#include "SaveFile.h"

#include <QDir>

namespace tesvora::app {

bool MainWindow::SavePaper()
{
    const std::string paper = m_controls.paperBox->paperText();
    if (!saveDocument(paper::paperDocument(paper, m_pageSetup), paperFileTypes(), m_lastPaperPath, QString()))
        return false;
    m_savedPaper = paper;
    return true;
}

void MainWindow::ExportAnswerKey()
{
    // After "删除答案" the answers taken off still make the key.
    const auto key = m_keyTakenOff ? m_keyTakenOff : paper::answerKey(m_controls.paperBox->paperText());
    if (!key) {
        m_dialogs.showWarning(QString::fromUtf8(paper::kMessageTitle.data(), qsizetype(paper::kMessageTitle.size())),
            QString::fromUtf8("试卷中没有“正确答案：”行，没有可以导出的答案。请先加入带答案的题目。"));
        return;
    }
    saveDocument(paper::keyDocument(*key), keyFileTypes(), m_lastKeyPath, QString::fromUtf8("导出答案表"));
}

void MainWindow::ChoosePageSetup()
{
    if (const auto chosen = m_dialogs.askPageSetup(m_pageSetup))
        m_pageSetup = *chosen;
}

bool MainWindow::saveDocument(
    const paper::WrittenDocument& document, const QList<FileType>& types, QString& lastPath, const QString& title)
{
    const auto choice = m_dialogs.askSaveFile(title, lastPath, typeFilters(types), typeIndexForPath(types, lastPath));
    if (!choice)
        return false;
    const SaveTarget target = saveTarget(*choice, types);
    lastPath = target.path;
    const auto bytes = print::paperFileBytes(document, target.format, m_pageSetup);
    const auto failure = bytes ? writeFileSafely(target.path, *bytes) : std::optional<QString>(bytes.error());
    if (failure) {
        m_dialogs.showWarning(QString::fromUtf8(paper::kMessageTitle.data(), qsizetype(paper::kMessageTitle.size())),
            QString::fromUtf8("无法保存文件：\n%1\n\n%2").arg(QDir::toNativeSeparators(target.path), *failure));
        return false;
    }
    return true;
}

} // namespace tesvora::app
