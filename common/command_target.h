#pragma once

namespace ravtune::ui {

// Menu item and popup states that child windows change (the frame owns the menu bar).
class MenuStates {
public:
    virtual ~MenuStates() = default;
    virtual void setCommandEnabled(int command, bool enabled) = 0;
    virtual void setPopupEnabled(int position, bool enabled) = 0;
    virtual bool commandEnabled(int command) const = 0;
    virtual bool popupEnabled(int position) const = 0;
};

// A window that takes part in command routing. The frame offers each menu or
// accelerator command to the active child (or the focused pop-up) first; a window
// returns false for a command it does not handle, which then goes to the frame.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool handleCommand(int command) = 0;
    // Called by the frame when the MDI child becomes active (true) or stops being active.
    virtual void activationChanged(bool /*active*/) {}
};

}  // namespace ravtune::ui
