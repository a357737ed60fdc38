#pragma once

#include <QString>

namespace ravtune::app::texts {

inline QString welcome()
{
    return QStringLiteral(
        "Welcome to Ravtune for Windows, Ver. 2.30.  Before proceeding, make sure that your interface and "
        "radio are connected and turned on.  In the configuration dialog that follows, you will specify setup "
        "information.");
}

inline QString keyboardHelp()
{
    return QStringLiteral(
        "Most of the buttons in the Tuning window have hot keys.   If a letter in the label is underlined, "
        "press Ctrl-key for action.   Use <enter> for OK buttons and <esc> for Cancel.   Menus are activated "
        "by alt-key combinations, as in all Windows apps.   Press Ctrl-G to type a frequency or memory "
        "channel in the Keyboard Tuning dialog.");
}

inline QString about()
{
    return QStringLiteral(
        "Ravtune\n\nRemote control for the R-5000, TS-440s, TS-940s and other Kenwoods.\n\nVersion 2.40.\n\n"
        "Written by the Ravtune developers.");
}

}  // namespace ravtune::app::texts
