#include "tuning/tuning_context.h"

#include "common/command_target.h"

namespace ravtune::tuning {

void TuningContext::setPopup(int position, bool enabled) const
{
    if (menus)
        menus->setPopupEnabled(position, enabled);
}

void TuningContext::setCommand(int command, bool enabled) const
{
    if (menus)
        menus->setCommandEnabled(command, enabled);
}

}  // namespace ravtune::tuning
