#pragma once

#include <QObject>

class QAction;
class QMenuBar;
class QWidget;

namespace ravtune::app {

// Alt+letter opens the frame's menus even when a control in a child window carries the
// same mnemonic (the tuning window's "&L set" against "&Log", say). Child windows are
// not dialogs, so their underlined letters are reached with Ctrl (the accelerators),
// and the menu bar keeps Alt for itself.
class MenuMnemonics : public QObject {
    Q_OBJECT
public:
    MenuMnemonics(QWidget* frame, QMenuBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* popupFor(const QObject* receiver, const QEvent* event) const;

    QWidget* frame_;
    QMenuBar* bar_;
};

}  // namespace ravtune::app
