/*
 * Shows a request as a real modal message box, echoing errors and warnings to the terminal first.
 */
#include "common/ui/message_box.h"

#include <cstdio>

namespace ravtune::ui {

QMessageBox::StandardButton showMessageBox(QWidget* parent, const MessageRequest& request)
{
    if (request.icon == QMessageBox::Critical || request.icon == QMessageBox::Warning)
        std::fprintf(stderr, "ravtune: %s: %s\n", qPrintable(request.caption), qPrintable(request.text));
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, parent);
    box.setObjectName(request.name);
    // For standard buttons, exec returns the value of the button chosen, which the cast turns back
    // into that button.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace ravtune::ui
