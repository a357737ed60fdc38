#pragma once

#include "common/ui/message_box.h"

namespace ravtune::windows {
using ui::MessageBoxFn;
using ui::MessageRequest;
using ui::showMessageBox;
}  // namespace ravtune::windows
