/*
 * Finds a mode's spelling row by radio digit or by logged name, searching the reversed table first
 * for radios that name digits 7 and 9 reversed.
 */
#include "radiolink/mode_names.h"

#include <span>

namespace ravtune::radiolink {

const ModeSpelling* modeSpelling(char digit)
{
    for (const ModeSpelling& m : kModeSpellings) {
        if (m.digit == digit)
            return &m;
    }
    return nullptr;
}

const ModeSpelling* modeSpelling(char digit, bool reversedNames)
{
    if (reversedNames) {
        for (const ModeSpelling& m : kReversedModeSpellings) {
            if (m.digit == digit)
                return &m;
        }
    }
    // Digits the reversed table lacks, such as '1', fall back to the plain rows.
    return modeSpelling(digit);
}

const ModeSpelling* modeSpellingNamed(std::string_view name)
{
    // Without this check an empty name would match the plain row of digit '9', whose name is
    // empty.
    if (name.empty())
        return nullptr;
    const std::span<const ModeSpelling> tables[] = {kModeSpellings, kReversedModeSpellings};
    for (const std::span<const ModeSpelling> table : tables) {
        for (const ModeSpelling& m : table) {
            if (m.name == name)
                return &m;
        }
    }
    return nullptr;
}

}  // namespace ravtune::radiolink
