#pragma once

#include "memories/channel_list.h"

#include <functional>
#include <string>
#include <vector>

#include "radiolink/radio_model.h"

namespace ravtune::radiolink {
class RadioLink;
}

namespace ravtune::memories {

// The model's memory rules (RadioModel::memory) say which channels a pass reads and
// writes: channel n is read when n < readBelow, and its second frequency too when
// readSecondFrom <= n; written when n < writeBelow, with "mw1" first when
// writeSecondFrom <= n.

// Waits of the memory exchanges, in ms.
inline constexpr int kMemoryReadWaitMs = 165;
inline constexpr int kMemoryWriteWaitMs = 165;
// A channel not read in a pass is read once more at its end, waiting this long: a radio
// that was slow to answer it gets the time it took.
inline constexpr int kMemoryRereadWaitMs = 500;
inline constexpr int kMemoryWriteCount = 25;  // 24 characters and a NUL

// Channel field of a command for a record's channel text: "205" for "25" on the
// TS-940S, " 25" on the others; a one-character text gets a leading "0".
std::string memoryChannelField(const std::string& channelText, const radiolink::RadioModel& model);

// "mw0" F frequency mode flag "    " ";" and "mw1" " nn" frequency2 mode2 flag "    " ";".
// What Read Radio and Load Radio say on a radio without memory commands ("MR"/"MW").
std::string noMemoryCommandsText(const radiolink::RadioModel& model);
std::string mainWriteCommand(const ChannelRecord& record, const radiolink::RadioModel& model);
std::string secondWriteCommand(const ChannelRecord& record);

// Reads one record from the radio by its model's rules ("mr0", then "mr1" where the
// rules say). Only a well-formed reply for the side and channel asked is stored (the
// link itself drains, listens for a late reply and drops what is not the reply). A side
// read that got nothing back at all is read once more; one that got something else
// (garbled, cut short) up to twice more. A side with no reply of its own after that is
// counted unanswered (its fields left empty).
inline constexpr int kMemoryReadTries = 3;
struct PassCount {
    int exchanges = 0;   // sides read (a side read more than once counts once)
    int unanswered = 0;  // sides with no reply of their own after all their reads
    int unansweredInARow = 0;  // unanswered sides since the last answered one
    int silentInARow = 0;      // of those, the sides whose every read got nothing back at all
    bool cancelled = false;    // the pass was cancelled before it ended
    std::vector<std::string> notRead;  // channels of a whole pass that could not be read, in list order
    // True when the radio was asked something and never answered.
    bool radioSilent() const { return exchanges > 0 && unanswered == exchanges; }
    // Three sides in a row that got nothing back at all: the radio is off or unplugged;
    // going on would only cost another 165 ms a read for nothing. A garbled or late
    // reply is a radio that is there.
    bool radioStoppedAnswering() const { return silentInARow >= 3; }
    // Three sides in a row that could not be read with all their tries, whatever came
    // back: nothing readable comes from the radio (a line far worse than noisy).
    bool lineUnreadable() const { return unansweredInARow >= 3; }
    // Whether the pass ends before its last record: the radio silent or the line unreadable.
    bool passStopped() const { return radioStoppedAnswering() || lineUnreadable(); }
};
PassCount readRecord(radiolink::RadioLink& link, ChannelRecord& record, const radiolink::RadioModel& model);
// Whether the model's rules write anything for a record; never for one marked not read.
bool writesRecord(const ChannelRecord& record, const radiolink::RadioModel& model);
// Writes one record by the model's rules, each "mw1" followed by a wait, and always
// a wait at the end (also when nothing is written).
void writeRecord(radiolink::RadioLink& link, const ChannelRecord& record, const radiolink::RadioModel& model);

// Called before each record of a pass: records done so far, the total, the record next;
// false cancels the pass before that record.
using PassProgress = std::function<bool(int done, int total, const ChannelRecord& next)>;
using ReadProgress = PassProgress;

// A read pass over a list driven a channel at a time, so the session can serve other
// programs between two channels; what goes out is the same as readAllMemories's.
class MemoryReadPass {
public:
    MemoryReadPass(ChannelList& list, const radiolink::RadioModel& model, ReadProgress progress = {});
    // Reads the next channel (or, once every channel was tried, one more go at a channel
    // that could not be read); false once the pass is over.
    bool step(radiolink::RadioLink& link);
    const PassCount& count() const { return total_; }

private:
    enum class Phase { Reading, Rereading, Over };
    void reading(radiolink::RadioLink& link);
    void rereading(radiolink::RadioLink& link);

    ChannelList& list_;
    const radiolink::RadioModel& model_;
    ReadProgress progress_;
    PassCount total_;
    Phase phase_ = Phase::Reading;
    int next_ = 0;  // the record the phase is at
    int done_ = 0;
    std::vector<std::string> still_;  // channels a second go could not read either
};

// A write pass driven a channel at a time, as writeAllMemories writes.
class MemoryWritePass {
public:
    MemoryWritePass(const ChannelList& list, const radiolink::RadioModel& model, PassProgress progress = {});
    // Writes the next record; false once the pass is over (every record, or cancelled).
    bool step(radiolink::RadioLink& link);
    int done() const { return done_; }

private:
    const ChannelList& list_;
    const radiolink::RadioModel& model_;
    PassProgress progress_;
    int done_ = 0;
    bool over_ = false;
};

// Every record in list order, until cancelled or until the radio stops answering or
// nothing readable comes (passStopped()); the records after that point are left as they were.
// A record with a side that could not be read keeps what it held, is marked notRead
// and named in PassCount::notRead; a record read whole loses the mark.
PassCount readAllMemories(radiolink::RadioLink& link, ChannelList& list, const radiolink::RadioModel& model,
                          const ReadProgress& progress = {});
// Every record in list order until cancelled, a cancel taking effect only between
// records so a channel's writes are never cut short. Returns the records passed.
int writeAllMemories(radiolink::RadioLink& link, const ChannelList& list, const radiolink::RadioModel& model,
                     const PassProgress& progress = {});

// The channels among the first `done` records that the model's rules write, as runs:
// "00 to 10", "05", "00 to 09, 12"; empty when none.
std::string writtenChannelRuns(const ChannelList& list, int done, const radiolink::RadioModel& model);

// Load Radio's question before a single byte goes out: the set by its file's name (empty
// for a set never saved), the radio, and the channels the model's rules write, e.g. "Load
// the memory set SET.RVS into the TS-850S? It replaces what the radio holds in 100 memory
// channels (00 to 99)."
std::string loadRadioQuestion(const std::string& setName, const ChannelList& set, const radiolink::RadioModel& model);

// "IF;" (count 4) and the channel number of its status reply; *answered, when given,
// says whether a well-formed reply came.
int currentChannel(radiolink::RadioLink& link, const radiolink::RadioModel& model, int waitMs,
                   bool* answered = nullptr);

// "mc" + the channel field of a list position + ";" with the given count: 7 (a NUL
// after it) for a user's choice, 6 for a scan step.
void writeChannelCommand(radiolink::RadioLink& link, int position, const radiolink::RadioModel& model, int count);

// Whether a double click in the memory window tunes the radio (below 40 on the TS-940S,
// below 20 on the TS-140S, any on the others).
bool memoryWindowTunes(int position, const radiolink::RadioModel& model);
// Whether the channel list shows a channel: the channels the radio has.
bool channelListShows(int channel, const radiolink::RadioModel& model);

}  // namespace ravtune::memories
