#pragma once

#include "radiolink/radio_model.h"

#include <string>

namespace ravtune::windows {

// The three filter settings the passband windows choose.
using PassbandKind = radiolink::Filter;

// "Set Hi Cut", "Set Lo Cut", "Set Passband".
std::string passbandCaption(PassbandKind kind);

}  // namespace ravtune::windows
