#pragma once

#include "memories/channel_list.h"

#include <functional>
#include <string>

namespace ravtune::radiolink {
class RadioLink;
}

namespace ravtune::memories {

// Which channels a model reads and writes, and where its second frequency ("mr1" /
// "mw1") applies. Channel n is read when n < readBelow, and its second frequency too
// when readSecondFrom <= n; written when n < writeBelow, with "mw1" first when
// writeSecondFrom <= n.
struct MemoryRules {
    int readBelow = 100;
    int readSecondFrom = 100;
    int writeBelow = 100;
    int writeSecondFrom = 100;
};
MemoryRules memoryRulesFor(int modelCode);

// Waits of the memory exchanges, in ms.
inline constexpr int kMemoryReadWaitMs = 165;
inline constexpr int kMemoryWriteWaitMs = 165;
inline constexpr int kMemoryWriteCount = 25;  // 24 characters and a NUL

// Channel field of a command for a record's channel text: "205" for "25" on the
// TS-940S, " 25" on the others; a one-character text gets a leading "0".
std::string memoryChannelField(const std::string& channelText, int modelCode);

// "mw0" F frequency mode flag "    " ";" and "mw1" " nn" frequency2 mode2 flag "    " ";".
std::string mainWriteCommand(const ChannelRecord& record, int modelCode);
std::string secondWriteCommand(const ChannelRecord& record);

// Reads one record from the radio by its model's rules ("mr0", then "mr1" where the
// rules say). Only a reply that echoes the side and channel asked is stored; any other
// answer, or none, is drained and that side read once more, and counted unanswered
// (its fields left empty) when the second read fails too.
struct PassCount {
    int exchanges = 0;   // sides read (a side read twice counts once)
    int unanswered = 0;  // sides with no reply of their own after both reads
    int unansweredInARow = 0;  // unanswered sides since the last answered one
    bool cancelled = false;    // the pass was cancelled before it ended
    // True when the radio was asked something and never answered.
    bool radioSilent() const { return exchanges > 0 && unanswered == exchanges; }
    // Three unanswered reads in a row: the radio is off or unplugged; going on would only
    // cost another 165 ms a read for nothing.
    bool radioStoppedAnswering() const { return unansweredInARow >= 3; }
};
PassCount readRecord(radiolink::RadioLink& link, ChannelRecord& record, int modelCode);
// Writes one record by the model's rules, each "mw1" followed by a wait, and always
// a wait at the end (also when nothing is written).
void writeRecord(radiolink::RadioLink& link, const ChannelRecord& record, int modelCode);

// Called before each record of a pass: records done so far, the total, the record next.
using PassProgress = std::function<void(int done, int total, const ChannelRecord& next)>;
// The same for a read; false cancels the pass before that record.
using ReadProgress = std::function<bool(int done, int total, const ChannelRecord& next)>;

// Every record in list order, until cancelled or until the radio stops answering
// (radioStoppedAnswering()); the records after that point are left as they were.
PassCount readAllMemories(radiolink::RadioLink& link, ChannelList& list, int modelCode,
                          const ReadProgress& progress = {});
void writeAllMemories(radiolink::RadioLink& link, const ChannelList& list, int modelCode,
                      const PassProgress& progress = {});

// "IF;" (count 4) and the channel number of its status reply.
int currentChannel(radiolink::RadioLink& link, int modelCode, int waitMs);

// "mc" + the channel field of a list position + ";" with the given count: 7 (a NUL
// after it) for a user's choice, 6 for a scan step.
void writeChannelCommand(radiolink::RadioLink& link, int position, int modelCode, int count);

// Whether a double click in the memory window tunes the radio: channels below 40 on
// the TS-940S, below 20 on the TS-140S, any on the others.
bool memoryWindowTunes(int position, int modelCode);
// Whether the channel list shows a channel: below 40 on the TS-940S, below 31 on the
// TS-140S, all on the others.
bool channelListShows(int channel, int modelCode);

}  // namespace ravtune::memories
