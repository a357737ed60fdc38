/*
 * Fills a channel list with the blank channels "00".."99", clearing it first so no earlier record
 * survives.
 */
#include "memories/channel_list.h"

#include "common/decimal.h"

namespace ravtune::memories {

void fillBlankMemorySet(ChannelList& list)
{
    list.freeAll();
    for (int n = 0; n < kMaxRecords; ++n)
        list.insert(makeChannelRecord(zeroPadded(n, 2), kEmptyFrequency, "0", kEmptyFrequency, "0", "0", "0", "..."));
}

}  // namespace ravtune::memories
