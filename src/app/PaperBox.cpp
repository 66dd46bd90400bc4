#include "PaperBox.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace tesvora::app {

namespace {

// The widget's form of a paper text: line ends are "\n" inside the widget.
QString widgetText(std::string_view text)
{
    QString widgetText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    widgetText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return widgetText;
}

} // namespace

PaperBox::PaperBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control rather than typing a tab character.
    setTabChangesFocus(true);
    hideSelectionWithoutFocus();
}

void PaperBox::hideSelectionWithoutFocus()
{
    // Without the focus the selection is drawn in the inactive colours: make them plain text.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight, colours.brush(QPalette::Inactive, QPalette::Base));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText, colours.brush(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}

std::string PaperBox::paperText() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toStdString();
}

void PaperBox::setPaperText(std::string_view text)
{
    setPlainText(widgetText(text));
}

void PaperBox::appendPaperText(std::string_view text)
{
    if (text.empty())
        return;
    moveCursor(QTextCursor::End);
    // Switching undo off and on again empties the undo stack, so the questions cannot be taken
    // back by undo while the counter and the drawn rows stay counted.
    document()->setUndoRedoEnabled(false);
    insertPlainText(widgetText(text));
    document()->setUndoRedoEnabled(true);
    ensureCursorVisible();
}

void PaperBox::replacePaperText(std::string_view text)
{
    const QString replacement = widgetText(text);
    if (replacement == toPlainText())
        return;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(replacement);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

QMenu* PaperBox::createContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    menu->addSeparator();
    QAction* print = menu->addAction(QString::fromUtf8("打印…"), this, &PaperBox::printRequested);
    print->setShortcut(QKeySequence::Print);
    print->setShortcutVisibleInContextMenu(true);
    print->setObjectName(QStringLiteral("打印"));
    QAction* pages = menu->addAction(QString::fromUtf8("页面设置…"), this, &PaperBox::pageSetupRequested);
    pages->setObjectName(QStringLiteral("页面设置"));
    pages->setToolTip(QString::fromUtf8("Word 和 PDF 试卷及打印的纸张：A4 纵向或 A3 横向两栏，可加密封线"));
    QAction* key = menu->addAction(QString::fromUtf8("导出答案表…"), this, &PaperBox::exportKeyRequested);
    key->setObjectName(QStringLiteral("导出答案表"));
    key->setToolTip(QString::fromUtf8("导出题号和正确答案（有解析时附上解析）。按“删除答案”后仍可导出，"
                                      "直到“重置”或再次“加入题目”。"));
    QAction* info = menu->addAction(QString::fromUtf8("关于本卷…"), this, &PaperBox::paperInfoRequested);
    info->setObjectName(QStringLiteral("关于本卷"));
    menu->setToolTipsVisible(true);
    return menu;
}

void PaperBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace tesvora::app
