#pragma once

#include "common/ui/message_box.h"

namespace ravtune::app {
using ui::MessageBoxFn;
using ui::MessageRequest;
using ui::showMessageBox;
}  // namespace ravtune::app
