#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace tesvora::app {

// The paper text box. The core keeps the paper as UTF-8 with CR LF line ends while the
// widget holds "\n"; the conversion happens here and nowhere else.
class PaperBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PaperBox(QWidget* parent = nullptr);

    // The paper as the core keeps it: UTF-8, every line end CR LF; "" for an empty box.
    std::string paperText() const;

    // Replaces the whole paper with `text` (UTF-8, CR LF or LF line ends).
    void setPaperText(std::string_view text);

    // Moves the caret to the end of the paper, inserts `text` (UTF-8, CR LF or LF line ends)
    // there and scrolls it into view. The insertion is no step to undo; "" changes nothing.
    void appendPaperText(std::string_view text);

    // Replaces the whole paper with `text` (UTF-8, CR LF or LF line ends) as one edit, which one
    // undo takes back; a text equal to the paper changes nothing and adds no undo step.
    void replacePaperText(std::string_view text);

    // The context menu: Qt's edit entries, then "打印…", "页面设置…", "导出答案表…" and "关于本卷…". The caller
    // owns it.
    QMenu* createContextMenu();

signals:
    // "打印…" was chosen in the context menu.
    void printRequested();
    // "导出答案表…" was chosen in the context menu.
    void exportKeyRequested();
    // "页面设置…" was chosen in the context menu.
    void pageSetupRequested();
    // "关于本卷…" was chosen in the context menu.
    void paperInfoRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void hideSelectionWithoutFocus();
};

} // namespace tesvora::app
