#pragma once

// Helpers for the window tests: answering message boxes and recording menu states.
#include "common/command_target.h"
#include "common/ui/control_id.h"
#include "windows/ui/message_box.h"

#include <deque>
#include <map>
#include <vector>

namespace ravtune::wintest {

// Records every message box and answers from a queue (Ok, or Yes for Yes/No boxes,
// when the queue is empty).
struct MessageRecorder {
    std::vector<windows::MessageRequest> shown;
    std::deque<QMessageBox::StandardButton> answers;

    windows::MessageBoxFn fn()
    {
        return [this](QWidget*, const windows::MessageRequest& r) {
            shown.push_back(r);
            if (!answers.empty()) {
                const auto a = answers.front();
                answers.pop_front();
                return a;
            }
            return (r.buttons & QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        };
    }
};

struct FakeMenuStates : ui::MenuStates {
    std::map<int, bool> commands;
    std::map<int, bool> popups;
    void setCommandEnabled(int command, bool enabled) override { commands[command] = enabled; }
    void setPopupEnabled(int position, bool enabled) override { popups[position] = enabled; }
    bool commandEnabled(int command) const override
    {
        const auto it = commands.find(command);
        return it == commands.end() || it->second;
    }
    bool popupEnabled(int position) const override
    {
        const auto it = popups.find(position);
        return it == popups.end() || it->second;
    }
};

}  // namespace ravtune::wintest
