#pragma once

// Helpers for the window tests: answering message boxes and recording menu states.
#include "common/command_target.h"
#include "common/ui/control_id.h"
#include "windows/ui/message_box.h"
#include "tests/support/menu_recorder.h"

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

// Starts with everything enabled, as the frame's menu bar does.
struct FakeMenuStates : testsupport::MenuRecorder {
    FakeMenuStates() : MenuRecorder(true) {}
};

}  // namespace ravtune::wintest
