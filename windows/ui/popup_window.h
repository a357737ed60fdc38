#pragma once

#include "common/command_target.h"
#include "windows/ui/message_box.h"

#include <QWidget>

namespace ravtune::windows {

// A pop-up window owned by the frame (clocks, IT offset, passband): a top-level
// window with a caption and a system menu that deletes itself when closed.
// Enter and Esc act as its OK and Cancel, whether they arrive as keys or as the
// frame's accelerator commands 22222 and 20999.
class PopupWindow : public QWidget, public ui::CommandTarget {
    Q_OBJECT
public:
    bool handleCommand(int command) override;
    void setMessageBox(MessageBoxFn fn) { messageBox_ = std::move(fn); }

protected:
    PopupWindow(const QString& caption, int width, int height, QWidget* parent);
    virtual void enterPressed() = 0;
    virtual void escapePressed() { close(); }
    QMessageBox::StandardButton message(const MessageRequest& request) { return messageBox_(this, request); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    MessageBoxFn messageBox_ = showMessageBox;
};

}  // namespace ravtune::windows
