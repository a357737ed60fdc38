/*
 * Holds the menu bar and accelerator definitions as static tables that are read in order. Each
 * table is built once, on its first call, and lives until the program exits.
 */
#include "app/menu_table.h"

namespace ravtune::app {

const std::vector<MenuRow>& menuTable()
{
    using R = MenuRow;
    // The row order is the structure: an Item or Separator belongs to the latest Popup, and a
    // SubItem belongs to the latest SubPopup. The text after a tab is only the shortcut shown
    // beside the item, while the keys themselves come from acceleratorTable. A true last field
    // starts the item grayed. The BarItem row with a blank label sits on the bar itself, between
    // Autoscroll and Log, with no command.
    static const std::vector<MenuRow> rows = {
        {R::Popup, "&File", 0, false},
        {R::Item, "&Save", 103, true},
        {R::Separator},
        {R::Item, "&Import CSV...", 106, false},
        {R::Item, "Export &CSV...", 107, true},
        {R::Item, "Export &ADIF...", 108, true},
        {R::Separator},
        {R::Item, "E&xit", 105, false},
        {R::Popup, "&Edit", 0, true},
        {R::Item, "&Undo\tAlt+BkSp", 24325, false},
        {R::Separator},
        {R::Item, "&Cut\tShift+Del", 24320, false},
        {R::Item, "C&opy\tCtrl+Ins", 24321, false},
        {R::Item, "&Paste\tShift+Ins", 24322, false},
        {R::Item, "&Delete\tDel", 24323, false},
        {R::Item, "C&lear All\tCtrl+Del", 24324, false},
        {R::Popup, "&Memories", 0, false},
        {R::Item, "&New List", 101, false},
        {R::Item, "&Open File", 102, false},
        {R::Item, "Save&As", 104, true},
        {R::Separator},
        {R::Item, "&Read Radio", 702, false},
        {R::Item, "&Load Radio", 701, true},
        {R::Separator},
        {R::Item, "&Convert RVM", 703, false},
        {R::Popup, "&Scan", 0, true},
        {R::Item, "&Start", 732, true},
        {R::Separator},
        {R::Item, "Set &Parameters", 731, false},
        {R::Popup, "Ser&vice", 0, true},
        {R::Item, "&Ham", 741, false},
        {R::Item, "&Broadcast", 742, false},
        {R::Item, "&Time Signals", 743, false},
        {R::Item, "A&ero", 744, false},
        {R::Item, "&Marine", 745, false},
        {R::Separator},
        {R::Item, "&User-Defined", 746, true},
        {R::Popup, "&Autoscroll", 0, true},
        {R::Item, "&Start", 734, false},
        {R::BarItem, " ", 0, false},
        {R::Popup, "&Log", 0, false},
        {R::Item, "&Enter", 751, false},
        {R::Separator},
        {R::Item, "&Open", 752, false},
        {R::Popup, "&Window", 0, false},
        {R::Item, "&Cascade", 24337, false},
        {R::Item, "&Tile", 24336, false},
        {R::Item, "Arrange &Icons", 24335, false},
        {R::Popup, "&Options", 0, false},
        {R::Item, "Serial &Port", 711, false},
        {R::Item, "&Default RVM", 712, false},
        {R::Item, "&UTC Offset ", 713, false},
        {R::Item, "Ham Countr&y", 714, false},
        {R::Item, "Rtty &Frequency", 717, false},
        {R::Item, "Define User &Bands", 718, false},
        {R::Item, "Radio &Traffic", 722, false},
        {R::Separator},
        {R::SubPopup, "&MW Step...", 0, false},
        {R::SubItem, "10 Khz", 715, false},
        {R::SubItem, " 9 Khz", 716, false},
        {R::Separator},
        {R::Item, "&Reset", 721, false},
        {R::Popup, "&Help", 0, false},
        {R::Item, "&Index", 901, false},
        {R::Separator},
        {R::Item, "&Tuning", 902, false},
        {R::Item, "&Memories", 903, false},
        {R::Item, "&Commands", 904, false},
        {R::Item, "Alphabetical &List", 905, false},
        {R::Separator},
        {R::Item, "&Keyboard", 920, false},
        {R::Separator},
        {R::Item, "&About Ravtune", 910, false},
    };
    // The returned reference stays valid for the rest of the program, and the rows never change.
    return rows;
}

// Built on first use, like menuTable. Its first six entries carry the Edit menu's six commands.
const std::vector<Accelerator>& acceleratorTable()
{
    static const std::vector<Accelerator> keys = {
        {"Shift+Del", 24320}, {"Ins", 24321},     {"Shift+Ins", 24322}, {"Del", 24323},
        {"Ctrl+Del", 24324},  {"Alt+Backspace", 24325},
        {"Ctrl+W", 20110},    {"Ctrl+P", 733},    {"Ctrl+A", 20107},    {"Ctrl+B", 20108},
        {"Ctrl+M", 20109},    {"Ctrl+R", 20610},  {"Ctrl+1", 20610},    {"Ctrl+X", 20611},
        {"Ctrl+2", 20611},    {"Ctrl+F", 20010},  {"Ctrl+T", 20011},    {"Ctrl+U", 20113},
        {"Ctrl+S", 20117},    {"Ctrl+Z", 20111},  {"Ctrl+I", 20118},    {"Ctrl+K", 20118},
        {"Esc", 20999},       {"Return", 22222},  {"Enter", 22222},     {"Ctrl+D", 20112},
        {"Ctrl+G", 20019},
        // The split button's picture underlines its S, but Ctrl+S is Sub's.
        {"Ctrl+Shift+S", 20203},
    };
    return keys;
}

}  // namespace ravtune::app
