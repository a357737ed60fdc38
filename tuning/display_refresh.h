#pragma once

#include "tuning/tuning_context.h"

#include <string>
#include <string_view>

namespace ravtune::tuning {

// Derives everything on screen from the source records: scale, scroll bars, step
// text and the three rows. A band or sub-band tunable copy runs the band lookup; a
// memory tunable copy is read from the radio ("mr0", 225 ms) and may send its mode;
// without askRadio it is shown from its record (a sub-band copy, which may send its
// mode, must not be refreshed so).
void refreshDisplay(TuningContext& ctx, bool askRadio = true);

// Only the three display rows, from the records; no radio traffic.
void showRows(TuningContext& ctx);

// A memory reply ("MR" P channel frequency(7-17) mode(18) ...) with an FSK frequency
// lowered by the RTTY offset, as the status reply's correction does.
std::string correctMemoryReply(std::string_view reply, int rttyOffsetHz);

// Main range limits of a memory source by model: TS-940S 0-39, TS-140S 0-30, others 0-99,
// and the channel number its field names.
struct MemoryRange {
    int channel = 0;
    int lower = 0;
    int upper = 99;
};
MemoryRange memoryRange(std::string_view channelField, const radiolink::RadioModel& model);

// True when the tunable copy is the transmit side of a split memory channel.
bool tuningSplitMemoryTransmit(const TuningState& state);

}  // namespace ravtune::tuning
