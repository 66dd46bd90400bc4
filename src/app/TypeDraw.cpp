// The press of "按题型抽题": the sections a teacher asks for, type by type, from the chosen sheet.
#include "MainWindow.h"

#include "Dialogs.h"
#include "PaperBox.h"
#include "PaperText.h"
#include "SettingBox.h"
#include "TypeDrawDialog.h"
#include "draw/PaperVersions.h"
#include "draw/SectionRequests.h"
#include "draw/TypePress.h"

#include <QApplication>
#include <QCheckBox>

#include <algorithm>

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
    const auto& types = report->census.types;
    if (types.empty()) {
        m_dialogs.showWarning(title, QString::fromUtf8("表格“%1”里没有可抽的题目。").arg(fromUtf8(report->sheetName)));
        return;
    }
    if (std::all_of(types.begin(), types.end(), [](const bank::TypeRows& type) { return type.rows.empty(); })) {
        m_dialogs.showWarning(
            title, QString::fromUtf8("表格“%1”的题目已全部抽完，请先重置。").arg(fromUtf8(report->sheetName)));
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
    const bool shuffleOptions = m_controls.shuffleOptionsBox->isChecked();
    const std::string text = m_versions.addPress(bank::typePress(*result, m_questionCounter), shuffleOptions);
    // Column settings fix the heading row the press used, whatever the box says.
    const QString heading = settings.columns ? QString::number(settings.headingRow) : m_controls.headerRowBox->text();
    m_presses.push_back({ m_bankFilePath, m_controls.sheetBox->text(), heading, {}, settings.columns.has_value(),
        QString::fromStdString(bank::sectionRequestsText(*sections)) });
    m_questionCounter = result->counter;
    m_sectionOrdinal = result->lastOrdinal;
    m_controls.paperBox->appendPaperText(text);
    // As after "加入题目": the paper has answers of its own again.
    m_keyTakenOff.reset();
}

} // namespace tesvora::app
