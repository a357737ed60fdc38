#pragma once

#include "memories/channel_list.h"

#include <string>
#include <vector>

namespace ravtune::memories {

// After a memory pass into a fresh list: each record marked not read takes what the
// list held before for its channel (kept marked), so a channel the radio did not give
// is never replaced by a blank. A channel the held list lacks stays as the pass left it.
void keepWhatWasHeld(ChannelList& fresh, const ChannelList& held);

// Marks the records of a set whose channel the radio list marks not read (the radio's
// own memory file opened in a memory window), so Load Radio does not write them.
void carryNotReadMarks(ChannelList& set, const ChannelList& radioList);

// The end-of-pass message naming the channels that could not be read; empty when none.
std::string notReadMessage(const std::vector<std::string>& channels);

}  // namespace ravtune::memories
