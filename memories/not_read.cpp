/*
 * Keeps channels the radio could not read from being blanked or written. Records are matched by
 * channel text against another list, either to restore what it held or to copy its not-read mark,
 * and the end-of-pass message names them.
 */
#include "memories/not_read.h"

#include <algorithm>

namespace ravtune::memories {

namespace {

const ChannelRecord* find(const ChannelList& list, const std::string& channel)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const ChannelRecord& r) { return r.channel == channel; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

void keepWhatWasHeld(ChannelList& fresh, const ChannelList& held)
{
    for (ChannelRecord& r : fresh) {
        if (!r.notRead)
            continue;
        if (const ChannelRecord* before = find(held, r.channel)) {
            // The held record replaces the whole record, mark included, so the mark is set again
            // afterwards.
            r = *before;
            r.notRead = true;
        }
    }
}

void carryNotReadMarks(ChannelList& set, const ChannelList& radioList)
{
    for (ChannelRecord& r : set) {
        // Marks are only ever added here; a record already marked stays marked even when the radio
        // list's record is not.
        if (const ChannelRecord* radio = find(radioList, r.channel); radio && radio->notRead)
            r.notRead = true;
    }
}

std::string notReadMessage(const std::vector<std::string>& channels)
{
    if (channels.empty())
        return {};
    std::string names;
    for (const std::string& c : channels)
        names += (names.empty() ? "" : ", ") + c;
    const bool one = channels.size() == 1;
    // Example: {"03", "17"} gives "Channels 03, 17 could not be read: ... shows them as not read
    // ...".
    return std::string(one ? "Channel " : "Channels ") + names + " could" +
           " not be read: the radio's replies were missing or garbled. The channel list shows " +
           (one ? "it" : "them") + " as not read and keeps what it held for " + (one ? "it" : "them") +
           "; Load Radio will not write " + (one ? "it" : "them") + ". Read Radio again to read " +
           (one ? "it." : "them.");
}

}  // namespace ravtune::memories
