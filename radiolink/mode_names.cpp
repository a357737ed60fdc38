#include "radiolink/mode_names.h"

namespace ravtune::radiolink {

const ModeSpelling* modeSpelling(char digit)
{
    for (const ModeSpelling& m : kModeSpellings) {
        if (m.digit == digit)
            return &m;
    }
    return nullptr;
}

const ModeSpelling* modeSpellingNamed(std::string_view name)
{
    if (name.empty())
        return nullptr;
    for (const ModeSpelling& m : kModeSpellings) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

}  // namespace ravtune::radiolink
