#pragma once

#include <QMessageBox>
#include <functional>

namespace ravtune::ui {

// Every message box goes through a MessageBoxFn, so tests (and the frame) can
// answer them without a modal loop.
struct MessageRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // The box's object name, for a box the program closes itself once what it says is
    // over; empty for the others.
    QString name = {};
};
using MessageBoxFn = std::function<QMessageBox::StandardButton(QWidget* parent, const MessageRequest&)>;

// Shows a real, modal QMessageBox. Errors and warnings also go to the terminal,
// where someone who started the program from a shell looks.
QMessageBox::StandardButton showMessageBox(QWidget* parent, const MessageRequest& request);

}  // namespace ravtune::ui
