// What a press will use: the line that says it, and the column settings that correct it.
#include "MainWindow.h"

#include "ColumnsDialog.h"
#include "Dialogs.h"
#include "OpenBank.h"
#include "PaperText.h"
#include "SettingBox.h"
#include "Utf8Path.h"
#include "draw/BoxNumber.h"
#include "draw/LayoutSummary.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tesvora::app {

namespace {

// How much of a sheet the column settings show: enough rows to see the headings and a few questions.
constexpr int kPreviewRows = 15;
constexpr int kPreviewColumns = 40;

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The first rows of the sheet the layout was found in, for the column settings to show.
std::optional<ColumnsRequest> previewRequest(
    const QString& bankPath, const bank::PressSettings& settings, const bank::LayoutReport& report, QString& error)
{
    auto workbook = bank::OpenBank(bank::pathFromUtf8(bankPath.toStdString()));
    auto sheet = workbook ? bank::SelectSheet(**workbook, settings.sheetNumber) : tl::unexpected(workbook.error());
    if (!sheet) {
        error = fromUtf8(sheet.error().message());
        return std::nullopt;
    }
    const bank::UsedRange range = (*sheet)->usedRange();
    ColumnsRequest request;
    request.sheetName = fromUtf8(report.sheetName);
    request.columnCount = std::min(range.lastCol, kPreviewColumns);
    request.headingRow = report.layout.headingRow;
    request.lastRow = range.lastRow;
    request.roles = report.layout.roles;
    request.roles.resize(std::size_t(request.columnCount));
    request.firstRow = std::max(1, report.layout.headingRow - 2);
    const int lastRow = std::min(range.lastRow, request.firstRow + kPreviewRows - 1);
    for (int row = request.firstRow; row <= lastRow; ++row) {
        const auto cells = (*sheet)->readRow(row, request.columnCount);
        QStringList texts;
        for (const std::string& cell : cells ? *cells : std::vector<std::string> {})
            texts << fromUtf8(cell);
        request.rows.push_back(texts);
    }
    return request;
}

} // namespace

bank::PressSettings MainWindow::pressSettings() const
{
    auto settings = bank::PressSettings::fromBoxes(m_controls.sheetBox->text().toStdString(),
        m_controls.headerRowBox->text().toStdString(), m_controls.questionCountBox->text().toStdString());
    const auto set = m_columnSettings.find(settings.sheetNumber);
    if (set != m_columnSettings.end()) {
        settings.headingRow = set->second.headingRow;
        settings.mayFindHeadingRow = false;
        settings.columns = set->second.roles;
    }
    return settings;
}

void MainWindow::scheduleLayoutLine()
{
    // Typing a number changes the box key by key; the bank is looked at once the typing pauses.
    m_layoutTimer.start();
}

void MainWindow::refreshLayoutLine()
{
    m_layoutTimer.stop();
    if (m_bankFilePath.isEmpty()) {
        m_controls.layoutLabel->clear();
        return;
    }
    const auto report = [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto found = bank::inspectLayout(m_bankFilePath.toStdString(), pressSettings());
        QApplication::restoreOverrideCursor();
        return found;
    }();
    const QString line = report ? fromUtf8(bank::layoutSummary(*report))
                                : QString::fromUtf8("不能抽题：") + QString::fromStdString(report.error().message);
    m_controls.layoutLabel->setText(line);
    m_controls.layoutLabel->setToolTip(line);
}

void MainWindow::ChooseColumns()
{
    const bank::PressSettings settings = pressSettings();
    const auto report = bank::inspectLayout(m_bankFilePath.toStdString(), settings);
    QString error;
    const auto request = report ? previewRequest(m_bankFilePath, settings, *report, error) : std::nullopt;
    if (!request) {
        m_dialogs.showWarning(
            fromUtf8(paper::kMessageTitle), report ? error : QString::fromStdString(report.error().message));
        return;
    }
    const auto choice = m_dialogs.askColumns(*request);
    if (!choice)
        return;
    m_columnSettings[settings.sheetNumber] = *choice;
    if (choice->headingRow >= 0 && choice->headingRow <= 99)
        m_controls.headerRowBox->setText(QString::number(choice->headingRow));
    refreshLayoutLine();
}

void MainWindow::headingRowEdited()
{
    // A heading row typed after the column settings is the one to use with them.
    const auto settings = bank::PressSettings::fromBoxes(
        m_controls.sheetBox->text().toStdString(), m_controls.headerRowBox->text().toStdString(), "0");
    const auto set = m_columnSettings.find(settings.sheetNumber);
    if (set != m_columnSettings.end())
        set->second.headingRow = settings.headingRow;
    scheduleLayoutLine();
}

} // namespace tesvora::app
