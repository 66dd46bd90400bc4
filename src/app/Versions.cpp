// The versions of the paper (A卷, B卷…) and what composes it again: the window's side of PaperVersions.
#include "MainWindow.h"

#include "AnswerKey.h"
#include "AnswerRemoval.h"
#include "Dialogs.h"
#include "PaperText.h"
#include "VersionText.h"

#include <QCheckBox>
#include <QComboBox>

namespace tesvora::app {

int MainWindow::versionCount() const
{
    return m_controls.versionsBox->currentIndex() + 1;
}

std::vector<std::string> MainWindow::versionTexts(const std::string& paper) const
{
    const int count = versionCount();
    if (count == 1)
        return { paper };
    // The other versions are laid out again from the drawn questions under the paper's own head;
    // answers taken off the paper are taken off them too.
    const std::string head(paper::paperHead(paper));
    const bool answersRemoved = !paper::answerKey(paper).has_value();
    std::vector<std::string> texts { paper::withVersionTitle(paper, 0) };
    for (int version = 1; version < count; ++version) {
        const std::string text = paper::withVersionTitle(head + m_versions.questionsText(version), version);
        texts.push_back(answersRemoved ? paper::removeAnswers(text) : text);
    }
    return texts;
}

std::optional<std::vector<std::string>> MainWindow::versionKeys(const std::string& paper) const
{
    const int count = versionCount();
    const std::string head(paper::paperHead(paper));
    std::vector<std::string> keys;
    for (int version = 0; version < count; ++version) {
        // The paper's own answers for A; its drawn questions once "删除答案" has taken them off.
        auto key = paper::answerKey(version == 0 ? paper : head + m_versions.questionsText(version));
        if (!key && version == 0 && count > 1)
            key = paper::answerKey(head + m_versions.questionsText(0));
        if (!key)
            return std::nullopt;
        keys.push_back(*key);
    }
    return keys;
}

void MainWindow::ShowPaperInfo()
{
    const PaperRecipe recipe { paperSeed(), m_controls.shuffleOptionsBox->isChecked(), versionCount(), m_presses };
    m_dialogs.showWarning(QString::fromUtf8("关于本卷"), paperInfoText(recipe));
}

} // namespace tesvora::app
