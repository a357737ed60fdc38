#pragma once

#include "tuning/tuning_context.h"

#include <string_view>

namespace ravtune::tuning {

// The radio changed outside the program: a follow read, one of its own reports while
// minimised, or another program's change. statusReply is the "IF" reply as it came; its
// frequency is corrected for FSK here, once. The window keeps its own picture: during
// split the rows stay where they are (Rx upper right, Tx lower right) and the row of the
// receiving source takes the status; otherwise the source the radio works from becomes
// the active row, as a click on it would make it. Rows, scale and step follow together;
// nothing is sent to the radio. The radio's split flag brings split's rows on or off, its
// transmit flag the transmit button's picture; transmitReply (optional) is the transmit
// VFO's frequency reply during split ("FB00007074000;"), which the status does not hold.
void takeOutsideStatus(TuningContext& ctx, std::string_view statusReply, std::string_view transmitReply = {});

}  // namespace ravtune::tuning
