// "删除答案" and "重置": the window's side of the paper's text rules.
#include "MainWindow.h"

#include "AnswerRemoval.h"
#include "Dialogs.h"
#include "PaperBox.h"
#include "PaperText.h"
#include "SettingBox.h"

namespace tesvora::app {

void MainWindow::RemoveAnswers()
{
    const std::string paper = m_controls.paperBox->paperText();
    // A second press finds no answers and keeps the key of the first.
    if (auto key = paper::answerKey(paper))
        m_keyTakenOff = std::move(key);
    m_controls.paperBox->replacePaperText(paper::removeAnswers(paper));
}

void MainWindow::ResetPaper()
{
    if (!mayDiscardPaper(QString::fromUtf8("重置")))
        return;
    // Not a step to undo: the numbering and the drawn rows start again with it.
    m_controls.paperBox->setPaperText(paper::kResetText);
    m_controls.headerRowBox->setText(QStringLiteral("1"));
    m_controls.sheetBox->setText(QStringLiteral("1"));
    m_controls.questionCountBox->setText(QStringLiteral("5"));
    m_questionCounter = 0;
    m_sectionOrdinal = 0;
    m_drawHistory.clear();
    m_keyTakenOff.reset();
    // A new paper has a seed of its own, which composes it again from the start.
    startFreshSeed();
    m_savedPaper = m_controls.paperBox->paperText();
}

bool MainWindow::hasUnsavedChanges() const
{
    return m_controls.paperBox->paperText() != m_savedPaper;
}

bool MainWindow::mayDiscardPaper(const QString& what)
{
    if (!hasUnsavedChanges())
        return true;
    const QString question = QString::fromUtf8("试卷有尚未保存的修改。%1之前要保存试卷吗？").arg(what);
    switch (m_dialogs.askSaveChanges(question)) {
    case UnsavedAnswer::Save:
        return SavePaper();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

} // namespace tesvora::app
