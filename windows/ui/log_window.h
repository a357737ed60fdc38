#pragma once

#include "common/ui/command_target.h"
#include "windows/log_line.h"
#include "windows/ui/message_box.h"

#include <QWidget>
#include <string>

class QPlainTextEdit;

namespace ravtune::windows {

class FindReplaceDialog;

// The "Log" window: an MDI child (800 x 436) holding RAVTUNE.LOG as editable text.
// Log "&Open" (752) creates it with open(); the frame puts it into its MDI area.
// It handles Save (103), the Edit commands (24320-24325) and, while it is the active
// child, Ctrl+F (20010) as Find; Ctrl+H replaces and F3 finds the next match.
// "&Open" stays grayed while it exists; closing it asks to save a modified log,
// enables "&Open" again and emits logWindowClosed().
class LogWindow : public QWidget, public ui::CommandTarget {
    Q_OBJECT
public:
    // Reads the log (a missing file shows an empty log) and grays 752. A log that
    // exists but cannot be read is reported and no window is made (nullptr), so a
    // later save cannot wipe it.
    static LogWindow* open(const std::string& path, ui::MenuStates* menus, MessageBoxFn messageBox,
                           QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }
    const std::string& path() const { return path_; }
    bool isModified() const;

    // A new log entry (already in the file): added at the end without marking the
    // text modified if it was not.
    void appendEntry(const std::string& line);

    // Save (103): writes every line, cut to 140 characters, atomically. A failure
    // is reported naming the file; returns false then.
    bool save();
    // Export ADIF (108): the text as shown, as an ADIF file chosen in a save dialog.
    bool exportAdif();

    void showFind();
    void showReplace();
    FindReplaceDialog* findReplace();

    bool handleCommand(int command) override;
    void activationChanged(bool active) override;

Q_SIGNALS:
    void logWindowClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    LogWindow(const std::string& path, ui::MenuStates* menus, MessageBoxFn messageBox, QWidget* parent);
    void setLines(const LogText& text);
    void deleteForward();

    std::string path_;
    ui::MenuStates* menus_;
    MessageBoxFn messageBox_;
    QPlainTextEdit* editor_;
    FindReplaceDialog* findReplace_ = nullptr;
    bool closed_ = false;
};

}  // namespace ravtune::windows
