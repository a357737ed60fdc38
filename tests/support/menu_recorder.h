#pragma once

#include "common/command_target.h"
#include "common/ui/gui_thread.h"

#include <map>

namespace ravtune::testsupport {

// The frame's menu item and popup states as windows set them, for tests to read back.
// A state never set reads as unsetEnabled: false checks that a window enabled what it
// needs; true stands in for a menu bar that starts with everything enabled.
class MenuRecorder : public ui::MenuStates {
public:
    explicit MenuRecorder(bool unsetEnabled = false) : unsetEnabled_(unsetEnabled) {}

    // As the frame's menu bar: on the GUI thread only.
    void setCommandEnabled(int command, bool enabled) override
    {
        ui::assertGuiThread();
        commands[command] = enabled;
    }
    void setPopupEnabled(int position, bool enabled) override
    {
        ui::assertGuiThread();
        popups[position] = enabled;
    }
    bool commandEnabled(int command) const override { return read(commands, command); }
    bool popupEnabled(int position) const override { return read(popups, position); }

    std::map<int, bool> commands;
    std::map<int, bool> popups;

private:
    bool read(const std::map<int, bool>& states, int key) const
    {
        const auto it = states.find(key);
        return it == states.end() ? unsetEnabled_ : it->second;
    }
    bool unsetEnabled_;
};

}  // namespace ravtune::testsupport
