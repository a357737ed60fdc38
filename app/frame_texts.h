/*
 * Builds the fixed texts the frame shows in its message boxes: the welcome, the message for a
 * radio that does not answer, the keyboard help and the About box. The welcome and About texts
 * both take kVersion through arg, so changing that one constant changes every place that shows the
 * version. Only radioNotResponding depends on its arguments: they pick how the port is named and
 * which closing advice is added.
 */
#pragma once

#include "radiolink/line_speed.h"

#include <QString>
#include <string>

namespace ravtune::app::texts {

// The one version the program shows (welcome box, About box, --version).
inline constexpr const char* kVersion = "2.40";

// The version is a plain char pointer, so it goes in through QLatin1String; %1 is the text's only
// placeholder.
inline QString welcome()
{
    return QStringLiteral(
               "Welcome to Ravtune, Version %1.  Before proceeding, make sure that your interface and radio are "
               "connected and turned on.  In the configuration dialog that follows, you will specify setup "
               "information.")
        .arg(QLatin1String(kVersion));
}

// The probe got no answer: the first line as ever, then where it asked, at what speed,
// and what to check.
inline QString radioNotResponding(const std::string& portName, const std::string& device,
                                  const radiolink::LineSpeed& speed = {})
{
    // With no device name only the port name is shown, e.g. "COM2"; with one, both are shown, e.g.
    // "COM2 (/dev/ttyUSB0)".
    const QString where = device.empty() ? QString::fromStdString(portName)
                                         : QStringLiteral("%1 (%2)").arg(QString::fromStdString(portName),
                                                                         QString::fromStdString(device));
    // One arg call with two strings fills %1 and %2 in a single pass, so a '%' inside the port or
    // device name is never taken as a placeholder. Any speed other than 4800 baud, or any speed
    // with hardware handshake, gets the short advice below; 4800 without handshake gets the longer
    // one that names later radios.
    QString text = QStringLiteral(
                       "Radio not responding!\nNo answer from the radio on %1. Check that the radio is turned on, "
                       "that the cable is connected to this port, and that the radio's computer interface is set "
                       "to %2.")
                       .arg(where, QString::fromStdString(speed.description()));
    // The later radios set their speed in a menu: a mismatch is silence, not an error.
    if (speed.baud != 4800 || speed.hardwareHandshake)
        text += QStringLiteral(" The speed is chosen in Options > Serial Port and must match the radio's menu.");
    else
        text += QStringLiteral(" A later radio (TS-570, TS-2000, TS-480, TS-590 and others) may be set to "
                               "another speed in its menu: choose the same in Options > Serial Port.");
    // Whichever advice is added, the first line of the text is still "Radio not responding!".
    return text;
}

// Plain text with no placeholders, so no arg call follows. Sections are split by blank lines and
// columns by runs of spaces, which line up only as far as the box's font allows.
inline QString keyboardHelp()
{
    return QStringLiteral(
        "Most of the buttons in the Tuning window have hot keys.   If a letter in the label is underlined, "
        "press Ctrl-key for action.   Use <enter> for OK buttons and <esc> for Cancel.   Menus are activated "
        "by alt-key combinations, as in all Windows apps.   Press Ctrl-G to type a frequency or memory "
        "channel in the Keyboard Tuning dialog.\n\n"
        "Tuning window (they act while it is in front):\n"
        "Ctrl+A  VFO A      Ctrl+B  VFO B      Ctrl+M  memory      Ctrl+Shift+S  split on/off\n"
        "Ctrl+W  wideband      Ctrl+Z  one megahertz      Ctrl+D  band      Ctrl+S  sub-band\n"
        "Ctrl+R or Ctrl+1  RIT on/off (R-5000: antenna 1)\n"
        "Ctrl+X or Ctrl+2  XIT on/off (R-5000: antenna 2)\n"
        "Ctrl+I or Ctrl+K  the clocks (R-5000) or the IT offset window\n"
        "Ctrl+T  the main tuning bar      Ctrl+F  the fine tuning bar\n"
        "Arrow keys, Page Up, Page Down, Home, End  move the bar that has the focus; the radio is "
        "tuned when the key is let go\n"
        "Ctrl+G  Keyboard Tuning: type a frequency or a memory channel\n\n"
        "Memory windows: Ctrl+S saves the set in front, as File > Save does.\n"
        "Log and memory windows:\n"
        "Alt+Backspace  undo      Shift+Del  cut      Ctrl+Ins or Ins  copy\n"
        "Shift+Ins  paste      Del  delete      Ctrl+Del  clear all\n\n"
        "Dialogs: Enter  OK      Esc  Cancel\n"
        "Menus: Alt+ the underlined letter of the menu, then the underlined letter of the item.");
}

// The same substitution as the welcome text, so the About box shows the same number that --version
// prints.
inline QString about()
{
    return QStringLiteral(
               "Ravtune\n\nRemote control for the R-5000, TS-440s, TS-940s and other Kenwoods.\n\nVersion %1.\n\n"
               "Written by the Ravtune developers.")
        .arg(QLatin1String(kVersion));
}

}  // namespace ravtune::app::texts
