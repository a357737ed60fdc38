#pragma once

#include <vector>

namespace ravtune::app {

// One row of the menu bar: a popup, an item of the current popup, a separator,
// or an item of a nested popup (MW Step).
struct MenuRow {
    enum Kind { Popup, Item, Separator, SubPopup, SubItem, BarItem } kind;
    const char* text = "";
    int command = 0;
    bool grayed = false;
};

// Menu bar 100, in order, with each item's initial state.
const std::vector<MenuRow>& menuTable();

// Accelerator table 100: key sequence text (QKeySequence portable text) and command.
struct Accelerator {
    const char* keys;
    int command;
};
const std::vector<Accelerator>& acceleratorTable();

}  // namespace ravtune::app
