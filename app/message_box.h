#pragma once

#include <QMessageBox>
#include <functional>

namespace ravtune::app {

// Every message box the frame shows goes through this, so tests can answer them.
struct MessageRequest {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};
using MessageBoxFn = std::function<QMessageBox::StandardButton(QWidget* parent, const MessageRequest&)>;

// Shows a real, modal QMessageBox.
QMessageBox::StandardButton showMessageBox(QWidget* parent, const MessageRequest& request);

}  // namespace ravtune::app
