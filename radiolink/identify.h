#pragma once

#include <string_view>

namespace ravtune::radiolink {

class RadioLink;

// The model code in an "ID;" reply: positions 3-5 as a decimal number, 0 when they are not one.
int modelCodeFromReply(std::string_view reply);
// Transaction "ID;", count 3, wait 165, and the model code it gives.
int identifyRadio(RadioLink& link);

}  // namespace ravtune::radiolink
