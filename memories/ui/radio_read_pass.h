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

// Every channel of the radio into a fresh blank set, a channel a step (each step inside
// an operation of the session, so other programs are served between two channels).
class RadioReadPass {
public:
    RadioReadPass(const radiolink::RadioModel& model, RadioRead& into, PassProgress progress);
    // False once the pass is over and into is complete.
    bool step(radiolink::RadioLink& link);

private:
    RadioRead& into_;
    MemoryReadPass pass_;
};

// A pass's progress as the radio's thread reports it: each channel moves the box (on the
// GUI side, through the relay) and the pass stops once the box was cancelled.
PassProgress progressOnBox(std::shared_ptr<session::GuiRelay> relay, const std::shared_ptr<PassProgressBox>& box);

}  // namespace ravtune::memories
