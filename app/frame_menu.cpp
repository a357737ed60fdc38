#include "app/frame_menu.h"

#include "app/menu_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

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

FrameMenu::FrameMenu(QMenuBar* bar, QWidget* shortcutOwner) : QObject(bar)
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

    // Accelerators that are not menu items, and the Ctrl combinations the tuning
    // window handles. Keys that edit text (Del, Ins, Enter, Esc, Alt+Backspace) are
    // left to the focused control: an editor or dialog acts on them itself.
    for (const Accelerator& acc : acceleratorTable()) {
        const QString keys = QString::fromLatin1(acc.keys);
        if (!keys.startsWith(QLatin1String("Ctrl+")) || keys == QLatin1String("Ctrl+Del"))
            continue;
        auto* sc = new QShortcut(QKeySequence(keys), shortcutOwner);
        sc->setContext(Qt::WindowShortcut);
        const int command = acc.command;
        connect(sc, &QShortcut::activated, this, [this, command] { Q_EMIT commandTriggered(command); });
    }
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
    for (QAction* a : actions(command))
        a->setEnabled(enabled);
}

void FrameMenu::setPopupEnabled(int position, bool enabled)
{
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
