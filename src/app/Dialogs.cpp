#include "Dialogs.h"

#include "PageSetupDialog.h"
#include "PaperText.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace tesvora::app {

namespace {

// The extension of a type such as "Word 文档 (*.docx)", without the dot; "" when it names none.
QString typeSuffix(const QString& type)
{
    static const QRegularExpression suffix(QStringLiteral("\\*\\.(\\w+)"));
    return suffix.match(type).captured(1);
}

} // namespace

void QtDialogs::showWarning(const QString& title, const QString& text)
{
    // No owner window, yet modal for every window of the program.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

std::optional<SaveChoice> QtDialogs::askSaveFile(
    const QString& title, const QString& proposedName, const QStringList& types, int selectedType)
{
    // Qt's own dialog rather than the desktop's, so it has the program's look and Chinese texts.
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(types);
    dialog.selectNameFilter(types.value(selectedType));
    dialog.setDefaultSuffix(typeSuffix(types.value(selectedType)));
    // A name typed without an extension takes the one of the type selected at that moment.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& type) { dialog.setDefaultSuffix(typeSuffix(type)); });
    const QFileInfo proposed(proposedName);
    if (proposed.isAbsolute())
        dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return SaveChoice { dialog.selectedFiles().constFirst(), int(types.indexOf(dialog.selectedNameFilter())) };
}

UnsavedAnswer QtDialogs::askSaveChanges(const QString& text)
{
    QMessageBox box(QMessageBox::Question,
        QString::fromUtf8(paper::kMessageTitle.data(), qsizetype(paper::kMessageTitle.size())), text,
        QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* save = box.addButton(QString::fromUtf8("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QString::fromUtf8("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedAnswer::Save;
    return box.clickedButton() == discard ? UnsavedAnswer::Discard : UnsavedAnswer::Cancel;
}

std::optional<paper::PageSetup> QtDialogs::askPageSetup(const paper::PageSetup& current)
{
    PageSetupDialog dialog(current, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.setup();
}

std::optional<QString> QtDialogs::askFolderPath(const QString& current)
{
    bool confirmed = false;
    const QString path = QInputDialog::getText(QApplication::activeWindow(), QString::fromUtf8("转到文件夹"),
        QString::fromUtf8("文件夹路径（例如 D:\\题库，或网络共享 \\\\服务器\\共享）："), QLineEdit::Normal, current,
        &confirmed);
    if (!confirmed || path.trimmed().isEmpty())
        return std::nullopt;
    return path.trimmed();
}

void QtDialogs::previewPrint(const QPageLayout& layout, const std::function<void(QPrinter&)>& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &preview, [&paint](QPrinter* target) { paint(*target); });
    preview.exec();
}

std::optional<ColumnsChoice> QtDialogs::askColumns(const ColumnsRequest& request)
{
    ColumnsDialog dialog(request, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<std::vector<bank::SectionRequest>> QtDialogs::askTypeDraw(const TypeDrawRequest& request)
{
    TypeDrawDialog dialog(request, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.sections();
}

} // namespace tesvora::app
