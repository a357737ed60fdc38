#pragma once

#include "common/ui/command_target.h"

#include <QKeyCombination>
#include <QObject>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ravtune::app {

// Menu bar 100 and accelerator table 100 on a frame, with the item states child
// windows change. Every item and shortcut reports its command number.
class FrameMenu : public QObject, public ui::MenuStates {
    Q_OBJECT
public:
    FrameMenu(QMenuBar* bar, QWidget* shortcutOwner);

    void setCommandEnabled(int command, bool enabled) override;
    void setPopupEnabled(int position, bool enabled) override;
    bool commandEnabled(int command) const override;
    bool popupEnabled(int position) const override;

    QMenu* popup(int position) const;
    QAction* action(int command) const;
    const std::vector<QAction*>& actions(int command) const;

Q_SIGNALS:
    void commandTriggered(int command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int acceleratorFor(const QObject* receiver, const QEvent* event) const;
    void addAction(QMenu* menu, const char* text, int command, bool grayed);

    std::map<int, std::vector<QAction*>> actions_;
    std::vector<QAction*> popupActions_;  // by menu position (the bar item at 6 included)
    std::vector<std::pair<QKeyCombination, int>> accelerators_;
    QWidget* frame_;
};

}  // namespace ravtune::app
