// The press of "加入题目": the window's side of the generator.
#include "MainWindow.h"

#include "Dialogs.h"
#include "PaperBox.h"
#include "PaperText.h"
#include "SettingBox.h"
#include "draw/Generator.h"
#include "draw/PaperVersions.h"

#include <QApplication>
#include <QCheckBox>

namespace tesvora::app {

namespace {

// Shows the busy cursor over the whole program while it lives.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The over-range warning with what the press did instead: every question that was left went in.
QString overRangeMessage(std::size_t added)
{
    const QString outcome = added == 0 ? QString::fromUtf8("本表的题目已全部抽完，没有加入题目。")
                                       : QString::fromUtf8("本表还剩 %1 题，已全部加入。").arg(added);
    return fromUtf8(bank::kOverRangeWarning) + QLatin1Char('\n') + outcome;
}

} // namespace

void MainWindow::AddQuestions()
{
    const auto settings = pressSettings();
    if (settings.count < 1) {
        m_dialogs.showWarning(fromUtf8(paper::kMessageTitle), QString::fromUtf8("请填写抽题数量（1 以上的整数）。"));
        return;
    }
    auto result = [&] {
        const BusyCursor busy;
        return bank::runPress(m_bankFilePath.toStdString(), settings, m_questionCounter, m_random, m_drawHistory);
    }();
    // The messages come after the busy cursor is gone, so the OK button shows the usual pointer.
    if (!result) {
        m_dialogs.showWarning(fromUtf8(paper::kMessageTitle), QString::fromStdString(result.error().message));
        return;
    }
    if (result->overRange)
        m_dialogs.showWarning(fromUtf8(paper::kMessageTitle), overRangeMessage(result->rows.size()));
    const bool shuffleOptions = m_controls.shuffleOptionsBox->isChecked();
    const std::string text = m_versions.addPress(bank::plainPress(*result, m_questionCounter), shuffleOptions);
    // Column settings fix the heading row the press used, whatever the box says.
    const QString heading = settings.columns ? QString::number(settings.headingRow) : m_controls.headerRowBox->text();
    m_presses.push_back({ m_bankFilePath, m_controls.sheetBox->text(), heading, m_controls.questionCountBox->text(),
        settings.columns.has_value() });
    m_questionCounter = result->counter;
    m_controls.paperBox->appendPaperText(text);
    // The paper now has answers of its own again: the key is made from it.
    m_keyTakenOff.reset();
}

void MainWindow::seedDraws(quint64 seed)
{
    m_random.reseed(seed);
    m_versions.restart(seed);
    m_presses.clear();
}

} // namespace tesvora::app
