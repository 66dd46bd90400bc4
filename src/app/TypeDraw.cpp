// The press of "按题型抽题": the sections a teacher asks for, type by type, from the chosen sheet.
#include "MainWindow.h"

#include "Dialogs.h"
#include "PaperBox.h"
#include "PaperText.h"
#include "TypeDrawDialog.h"
#include "draw/TypePress.h"

#include <QApplication>

namespace tesvora::app {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Runs `work` under the busy cursor; the cursor is back before any message shows.
template <typename Work> auto busy(Work work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto result = work();
    QApplication::restoreOverrideCursor();
    return result;
}

} // namespace

void MainWindow::DrawByType()
{
    const bank::PressSettings settings = pressSettings();
    const std::string bankPath = m_bankFilePath.toStdString();
    const auto report = busy([&] { return bank::inspectTypes(bankPath, settings, m_drawHistory); });
    const QString title = fromUtf8(paper::kMessageTitle);
    if (!report) {
        m_dialogs.showWarning(title, QString::fromStdString(report.error().message));
        return;
    }
    if (report->census.types.empty()) {
        m_dialogs.showWarning(title, QString::fromUtf8("表格“%1”里没有可抽的题目。").arg(fromUtf8(report->sheetName)));
        return;
    }
    const auto sections = m_dialogs.askTypeDraw(typeDrawRequest(fromUtf8(report->sheetName), report->census));
    if (!sections)
        return;
    const auto result = busy([&] {
        return bank::runTypePress(
            bankPath, settings, *sections, m_questionCounter, m_sectionOrdinal, m_random, m_drawHistory);
    });
    if (!result) {
        m_dialogs.showWarning(title, QString::fromStdString(result.error().message));
        return;
    }
    m_questionCounter = result->counter;
    m_sectionOrdinal = result->lastOrdinal;
    m_controls.paperBox->appendPaperText(result->text);
    // As after "加入题目": the paper has answers of its own again.
    m_keyTakenOff.reset();
}

} // namespace tesvora::app
