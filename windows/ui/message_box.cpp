/*
 * Shows a modal box with the request's icon, caption, text and buttons, and returns the button
 * pressed.
 */
#include "windows/ui/message_box.h"

namespace ravtune::windows {

QMessageBox::StandardButton showMessageBox(QWidget* parent, const MessageRequest& request)
{
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace ravtune::windows
