#pragma once

#include "memories/channel_list.h"
#include "memories/radio_memories.h"
#include "memories/ui/pass_progress.h"
#include "session/gui_relay.h"

#include <memory>

namespace ravtune::radiolink {
class RadioLink;
}

namespace ravtune::memories {

// What a pass over the radio's memories read, for its end on the GUI side.
struct RadioRead {
    ChannelList fresh;  // every channel, blank where the radio gave nothing
    PassCount count;
    bool portLost = false;  // the device went away during the pass
};

// Inside an operation: every channel of the radio into a fresh blank set.
void readRadioPass(radiolink::RadioLink& link, const radiolink::RadioModel& model, RadioRead& into,
                   const PassProgress& progress);

// A pass's progress as the radio's thread reports it: each channel moves the box (on the
// GUI side, through the relay) and the pass stops once the box was cancelled.
PassProgress progressOnBox(std::shared_ptr<session::GuiRelay> relay, const std::shared_ptr<PassProgressBox>& box);

}  // namespace ravtune::memories
