#pragma once

#include <QMessageBox>
#include <functional>

namespace ravtune::windows {

// Every message box these windows show goes through a MessageBoxFn, so tests (and the
// frame) can answer them without a modal loop. Same shape as the frame's own.
struct MessageRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};
using MessageBoxFn = std::function<QMessageBox::StandardButton(QWidget* parent, const MessageRequest&)>;

// Shows a real, modal QMessageBox; the default for every window here.
QMessageBox::StandardButton showMessageBox(QWidget* parent, const MessageRequest& request);

}  // namespace ravtune::windows
