/*
 * Watches every key event in the application so that Alt plus a letter opens the frame's matching
 * menu-bar popup before any child widget's shortcut can take it.
 */
#include "app/menu_mnemonics.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace ravtune::app {

MenuMnemonics::MenuMnemonics(QWidget* frame, QMenuBar* bar) : QObject(frame), frame_(frame), bar_(bar)
{
    // The filter is parented to the frame but watches the whole application, because the key goes
    // to whichever child widget has the focus.
    qApp->installEventFilter(this);
}

QAction* MenuMnemonics::popupFor(const QObject* receiver, const QEvent* event) const
{
    // Only called for ShortcutOverride and KeyPress, and both are key events.
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget || widget->window() != frame_)
        return nullptr;
    // With Alt held the event text can be empty, so the key's own name stands in, and only a
    // single character can match.
    const QString typed = key->text().isEmpty() ? QKeySequence(key->key()).toString() : key->text();
    if (typed.size() != 1)
        return nullptr;
    for (QAction* a : bar_->actions()) {
        const QString text = a->text();
        const int amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size() && a->isEnabled() && a->menu() &&
            text.at(amp + 1).toLower() == typed.at(0).toLower())
            return a;
    }
    return nullptr;
}

bool MenuMnemonics::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && popupFor(watched, event)) {
        // Claim the key before any child's mnemonic shortcut sees it.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        if (QAction* popup = popupFor(watched, event)) {
            // Activating the popup's action opens that menu, and returning true keeps the key from
            // the focused widget.
            bar_->setActiveAction(popup);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ravtune::app
