/*
 * Queues menu enable changes in the panel instead of touching widgets; takePanel hands them over
 * and clears them.
 */
#include "tuning/tuning_context.h"

namespace ravtune::tuning {

void TuningContext::setPopup(int position, bool enabled)
{
    panel.menuChanges.push_back({MenuChange::Kind::Popup, position, enabled});
}

void TuningContext::setCommand(int command, bool enabled)
{
    panel.menuChanges.push_back({MenuChange::Kind::Command, command, enabled});
}

}  // namespace ravtune::tuning
