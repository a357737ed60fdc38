#pragma once

#include "bands/user_bands.h"
#include "memories/channel_list.h"

namespace ravtune::app {

// The user bands the radio's own memories define: on the TS-140S channels 20-30 and
// on the TS-850S channels 90-99 hold a band's bottom and top, in ascending order.
std::vector<bands::MemoryChannelBand> memoryChannelBands(const memories::ChannelList& radioChannels, int modelCode);

}  // namespace ravtune::app
