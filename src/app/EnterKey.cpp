#include "EnterKey.h"

#include <QKeyEvent>
#include <QPushButton>

namespace tesvora::app {

namespace {

// Turns Enter on the button it watches into a click; it goes with the button.
class EnterPresses final : public QObject {
public:
    explicit EnterPresses(QPushButton* button)
        : QObject(button)
        , m_button(button)
    {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!enter || !plain || key->isAutoRepeat())
            return false;
        m_button->click();
        return true;
    }

private:
    QPushButton* m_button;
};

} // namespace

void pressOnEnter(QPushButton* button)
{
    new EnterPresses(button);
}

} // namespace tesvora::app
