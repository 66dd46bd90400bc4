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

std::optional<std::vector<paper::AnswerKey>> MainWindow::versionKeys(const std::string& paper) const
{
    // After "删除答案" the answers taken off still make version A's key.
    const auto paperKey = m_keyTakenOff ? m_keyTakenOff : paper::answerKey(paper);
    const int count = versionCount();
    if (count == 1)
        return paperKey ? std::optional(std::vector { *paperKey }) : std::nullopt;
    const std::string head(paper::paperHead(paper));
    std::vector<paper::AnswerKey> keys;
    for (int version = 0; version < count; ++version) {
        auto key = paper::answerKey(paper::withVersionTitle(head + m_versions.questionsText(version), version));
        if (!key)
            return std::nullopt;
        // Version A's answers are the paper's own, edits by hand included.
        if (version == 0 && paperKey)
            key->entries = paperKey->entries;
        keys.push_back(*key);
    }
    return keys;
}

void MainWindow::ShowPaperInfo()
{
    const PaperRecipe recipe { paperSeed(), m_controls.shuffleOptionsBox->isChecked(), versionCount(), m_presses,
        m_pageSetup };
    m_dialogs.showWarning(QString::fromUtf8("关于本卷"), paperInfoText(recipe));
}

} // namespace tesvora::app
