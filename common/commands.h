/*
 * Fixed integer ids for menu and accelerator commands, and the positions of the menu bar's popups.
 */
#pragma once

namespace ravtune::ui {

// Menu and accelerator command numbers.
namespace cmd {
// Plain int constants, so they compare directly with the command passed to handleCommand; every
// value in this namespace is distinct, and a new one must not repeat any of them or two commands
// would route as one.
inline constexpr int Save = 103, Exit = 105, NewList = 101, OpenFile = 102, SaveAs = 104;
inline constexpr int ImportCsv = 106, ExportCsv = 107, ExportAdif = 108;
inline constexpr int Undo = 24325, Cut = 24320, Copy = 24321, Paste = 24322, Delete = 24323, ClearAll = 24324;
inline constexpr int ReadRadio = 702, LoadRadio = 701, ConvertRvm = 703;
inline constexpr int ScanStart = 732, ScanParameters = 731;
inline constexpr int ServiceHam = 741, ServiceBroadcast = 742, ServiceTime = 743, ServiceAero = 744,
                     ServiceMarine = 745, ServiceUser = 746;
inline constexpr int AutoscrollStart = 734;
inline constexpr int LogEnter = 751, LogOpen = 752;
inline constexpr int WindowCascade = 24337, WindowTile = 24336, WindowArrange = 24335;
inline constexpr int OptPort = 711, OptDefaultRvm = 712, OptUtc = 713, OptCountry = 714, OptRtty = 717,
                     OptUserBands = 718, MwStep10 = 715, MwStep9 = 716, Reset = 721, OptTraffic = 722;
inline constexpr int HelpIndex = 901, HelpTuning = 902, HelpMemories = 903, HelpCommands = 904,
                     HelpAlphabetical = 905, HelpKeyboard = 920, HelpAbout = 910;
// Accelerator-only commands.
inline constexpr int Wide = 20110, CtrlP = 733, SelectVfoA = 20107, SelectVfoB = 20108, SelectMemory = 20109,
                     ToggleRitOrFirstAntenna = 20610, ToggleXitOrSecondAntenna = 20611, FocusFine = 20010,
                     FocusTunable = 20011,
                     CtrlU = 20113, Sub = 20117, OneMhz = 20111, ClockOrOffset = 20118, Cancel = 20999,
                     Ok = 22222, Band = 20112, KeyboardTuning = 20019, ToggleSplit = 20203;
}  // namespace cmd

// Menu bar popups by position.
namespace popup {
// Positions count from 0 in menu bar order, so a popup added in between shifts the number of every
// popup after it.
inline constexpr int File = 0, Edit = 1, Memories = 2, Scan = 3, Service = 4, Autoscroll = 5, Bar = 6,
                     Log = 7, Window = 8, Options = 9, Help = 10;
}

}  // namespace ravtune::ui
