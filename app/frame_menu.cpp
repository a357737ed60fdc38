#include "app/frame_menu.h"

#include "app/menu_table.h"
#include "common/ui/gui_thread.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace ravtune::app {

namespace {
const std::vector<QAction*> kNoActions;

// Menu texts carry their key hint after a tab, as the resource has it; QMenu shows
// that part in the shortcut column.
QString menuText(const char* text)
{
    return QString::fromLatin1(text);
}
}  // namespace

FrameMenu::FrameMenu(QMenuBar* bar, QWidget* shortcutOwner) : QObject(bar), frame_(shortcutOwner)
{
    QMenu* current = nullptr;
    QMenu* sub = nullptr;
    for (const MenuRow& row : menuTable()) {
        switch (row.kind) {
        case MenuRow::Popup:
            current = bar->addMenu(menuText(row.text));
            current->menuAction()->setEnabled(!row.grayed);
            popupActions_.push_back(current->menuAction());
            sub = nullptr;
            break;
        case MenuRow::BarItem: {
            QAction* a = bar->addAction(menuText(row.text));
            a->setProperty("ravtuneCommand", row.command);
            // A blank item with nothing behind it: a screen reader would read it as an
            // empty menu; as a separator it is heard as none.
            if (menuText(row.text).trimmed().isEmpty())
                a->setSeparator(true);
            popupActions_.push_back(a);
            current = nullptr;
            break;
        }
        case MenuRow::Item:
            sub = nullptr;
            addAction(current, row.text, row.command, row.grayed);
            break;
        case MenuRow::Separator:
            sub = nullptr;
            if (current)
                current->addSeparator();
            break;
        case MenuRow::SubPopup:
            sub = current->addMenu(menuText(row.text));
            break;
        case MenuRow::SubItem:
            addAction(sub, row.text, row.command, row.grayed);
            break;
        }
    }

    // The accelerator table is applied to every key before any widget sees it, as
    // the Ctrl combinations the tuning window handles must work whichever child is in
    // front: an editor's own Ctrl+A or Ctrl+Z, or an MDI child's system menu holding
    // Ctrl+W, must not take them. Keys that edit text (Del, Ins, Enter, Esc,
    // Alt+Backspace, Ctrl+Del) are left to the focused control, which acts on them itself.
    for (const Accelerator& acc : acceleratorTable()) {
        const QString keys = QString::fromLatin1(acc.keys);
        if (!keys.startsWith(QLatin1String("Ctrl+")) || keys == QLatin1String("Ctrl+Del"))
            continue;
        accelerators_.emplace_back(QKeySequence(keys)[0], acc.command);
    }
    qApp->installEventFilter(this);
}

int FrameMenu::acceleratorFor(const QObject* receiver, const QEvent* event) const
{
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget)
        return 0;
    // The frame and the windows it owns; a modal dialog runs on its own keys.
    const QWidget* top = widget->window();
    if (top->isModal() || qobject_cast<const QMenu*>(top))
        return 0;
    while (top && top != frame_)
        top = top->parentWidget() ? top->parentWidget()->window() : nullptr;
    if (!top)
        return 0;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    for (const auto& [combination, command] : accelerators_) {
        if (combination == pressed)
            return command;
    }
    return 0;
}

bool FrameMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && acceleratorFor(watched, event)) {
        // Claimed here, so no shortcut and no editor's override sees the key; it comes
        // back as a key press.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        if (const int command = acceleratorFor(watched, event)) {
            Q_EMIT commandTriggered(command);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FrameMenu::addAction(QMenu* menu, const char* text, int command, bool grayed)
{
    if (!menu)
        return;
    QAction* a = menu->addAction(menuText(text));
    a->setEnabled(!grayed);
    a->setProperty("ravtuneCommand", command);
    actions_[command].push_back(a);
    connect(a, &QAction::triggered, this, [this, command] { Q_EMIT commandTriggered(command); });
}

void FrameMenu::setCommandEnabled(int command, bool enabled)
{
    ui::assertGuiThread();
    for (QAction* a : actions(command))
        a->setEnabled(enabled);
}

void FrameMenu::setPopupEnabled(int position, bool enabled)
{
    ui::assertGuiThread();
    if (position >= 0 && position < static_cast<int>(popupActions_.size()))
        popupActions_[static_cast<std::size_t>(position)]->setEnabled(enabled);
}

bool FrameMenu::commandEnabled(int command) const
{
    const auto& list = actions(command);
    return !list.empty() && list.front()->isEnabled();
}

bool FrameMenu::popupEnabled(int position) const
{
    return position >= 0 && position < static_cast<int>(popupActions_.size()) &&
           popupActions_[static_cast<std::size_t>(position)]->isEnabled();
}

QMenu* FrameMenu::popup(int position) const
{
    if (position < 0 || position >= static_cast<int>(popupActions_.size()))
        return nullptr;
    return popupActions_[static_cast<std::size_t>(position)]->menu();
}

QAction* FrameMenu::action(int command) const
{
    const auto& list = actions(command);
    return list.empty() ? nullptr : list.front();
}

const std::vector<QAction*>& FrameMenu::actions(int command) const
{
    const auto it = actions_.find(command);
    return it == actions_.end() ? kNoActions : it->second;
}

}  // namespace ravtune::app
