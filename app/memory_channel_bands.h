#pragma once

#include "bands/user_bands.h"
#include "memories/channel_list.h"
#include "radiolink/radio_model.h"

namespace ravtune::app {

// The user bands the radio's own memories define: the model's user-band channels (TS-140S
// 20-30, TS-850S 90-99) hold a band's bottom and top, in ascending order.
std::vector<bands::MemoryChannelBand> memoryChannelBands(const memories::ChannelList& radioChannels,
                                                         const radiolink::RadioModel& model);

}  // namespace ravtune::app
