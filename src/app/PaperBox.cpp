#include "PaperBox.h"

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

} // namespace tesvora::app
