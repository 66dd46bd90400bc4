#pragma once

#include "PageLayout.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "ColumnsDialog.h"
#include "TypeDrawDialog.h"

class QPageLayout;
class QPrinter;

namespace tesvora::app {

// The file a save dialog confirmed and the file type selected in it when it closed.
struct SaveChoice {
    QString path;
    int typeIndex = 0;
};

// What the teacher wants done with a paper that has changed since it was last saved.
enum class UnsavedAnswer { Save, Discard, Cancel };

// Every modal dialog the window opens goes through this seam, so tests can answer
// instead of a user and never block on a real modal window.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows `text` under `title` with one OK button and no icon; returns once it is dismissed.
    virtual void showWarning(const QString& title, const QString& text) = 0;

    // Asks where to save under `title` ("" for the dialog's own), offering the file types
    // `types` ("试卷文本 (*.doc)", …) with types[selectedType] selected, starting from
    // `proposedName` (a bare name or a full path); asks before replacing a file. The chosen full
    // path and the type selected when it closed; nothing when cancelled.
    virtual std::optional<SaveChoice> askSaveFile(
        const QString& title, const QString& proposedName, const QStringList& types, int selectedType)
        = 0;

    // Asks, with `text`, whether to save changes first: "保存", "不保存" or "取消" (also Esc).
    virtual UnsavedAnswer askSaveChanges(const QString& text) = 0;

    // Asks for the pages of saved and printed papers, starting from `current`: A4 portrait or A3
    // landscape in two columns, and the binding line on or off. The setup chosen; nothing when cancelled.
    virtual std::optional<paper::PageSetup> askPageSetup(const paper::PageSetup& current) = 0;
    // Asks for a folder to go to, typed in (a network share such as \\server\share, which the tree
    // cannot list), starting from `current`; nothing when cancelled.
    virtual std::optional<QString> askFolderPath(const QString& current) = 0;

    // Shows the print preview of pages in `layout`; `paint` lays the pages out on the printer it is
    // given, for the preview and again for printing. Returns once the preview is closed.
    virtual void previewPrint(const QPageLayout& layout, const std::function<void(QPrinter&)>& paint) = 0;

    // Opens the column settings for `request`; the roles and heading row chosen, nothing when cancelled.
    virtual std::optional<ColumnsChoice> askColumns(const ColumnsRequest& request) = 0;

    // Opens "按题型抽题" for the types of `request`; the sections chosen in order, nothing when cancelled.
    virtual std::optional<std::vector<bank::SectionRequest>> askTypeDraw(const TypeDrawRequest& request) = 0;
};

// The real dialogs: message boxes, Qt's own save dialog and print preview, modal for the whole program.
class QtDialogs final : public Dialogs {
public:
    void showWarning(const QString& title, const QString& text) override;
    std::optional<SaveChoice> askSaveFile(
        const QString& title, const QString& proposedName, const QStringList& types, int selectedType) override;
    UnsavedAnswer askSaveChanges(const QString& text) override;
    std::optional<paper::PageSetup> askPageSetup(const paper::PageSetup& current) override;
    std::optional<QString> askFolderPath(const QString& current) override;
    void previewPrint(const QPageLayout& layout, const std::function<void(QPrinter&)>& paint) override;
    std::optional<ColumnsChoice> askColumns(const ColumnsRequest& request) override;
    std::optional<std::vector<bank::SectionRequest>> askTypeDraw(const TypeDrawRequest& request) override;
};

} // namespace tesvora::app
