/*
 * Turns the model's user-band memory channels into band entries, taking each channel's record from
 * the radio's channel list in channel order.
 */
#include "app/memory_channel_bands.h"

#include "common/decimal.h"

namespace ravtune::app {

std::vector<bands::MemoryChannelBand> memoryChannelBands(const memories::ChannelList& radioChannels,
                                                       const radiolink::RadioModel& model)
{
    std::vector<bands::MemoryChannelBand> out;
    const radiolink::ChannelSpan range = model.userBandChannels;
    // The span is inclusive, and a channel with no record is skipped, so the result can be shorter
    // than the span, or empty.
    for (int channel = range.first; channel <= range.last; ++channel) {
        const std::string name = zeroPadded(channel, 2);
        for (const memories::ChannelRecord& r : radioChannels) {
            if (r.channel == name) {
                out.push_back({r.frequency, r.frequency2, r.mode.empty() ? '\0' : r.mode.front(), r.comment});
                break;
            }
        }
    }
    return out;
}

}  // namespace ravtune::app
