/*
 * Gives the frame's pop-up windows a fixed-size top-level frame. Enter and Esc, whether they
 * arrive as keys or as commands, are routed to the enterPressed() and escapePressed() hooks.
 */
#include "windows/ui/popup_window.h"

#include "common/commands.h"
#include "common/ui/accessible_roles.h"

#include <QKeyEvent>

namespace ravtune::windows {

PopupWindow::PopupWindow(const QString& caption, int width, int height, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    ui::installProgramAccessibility();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setFixedSize(width, height);
}

bool PopupWindow::handleCommand(int command)
{
    if (command == ui::cmd::Ok) {
        enterPressed();
        return true;
    }
    if (command == ui::cmd::Cancel) {
        escapePressed();
        return true;
    }
    // Any other command is left to the caller.
    return false;
}

void PopupWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    // Both the main Return key and the keypad Enter count; other keys get the usual QWidget
    // handling.
    case Qt::Key_Enter:
        enterPressed();
        return;
    case Qt::Key_Escape:
        escapePressed();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

}  // namespace ravtune::windows
