// Memory-set files (".RVS"): any bytes are either refused with a reason or give a list
// that fits the radios and survives a write and a second read unchanged.

#include "common/decimal.h"
#include "fuzz/fuzz_check.h"
#include "memories/channel_text.h"
#include "memories/memory_set_format.h"

#include <cstdint>
#include <string_view>

namespace {

using namespace ravtune::memories;

void checkFieldsFit(const ChannelRecord& r)
{
    FUZZ_CHECK(r.channel.size() <= room::Channel);
    FUZZ_CHECK(r.frequency.size() <= room::Frequency);
    FUZZ_CHECK(r.mode.size() <= room::Mode);
    FUZZ_CHECK(r.reserved.size() <= room::Reserved);
    FUZZ_CHECK(r.flag.size() <= room::Flag);
    FUZZ_CHECK(r.comment.size() <= room::Comment);
    FUZZ_CHECK(r.frequency2.size() <= room::Frequency2);
    FUZZ_CHECK(r.mode2.size() <= room::Mode2);
}

bool allDigits(std::string_view text)
{
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The memory window shows each record and reads its columns back when edited; a
// frequency a radio can hold (11 digits within the program's 32-bit numbers) must come
// back as it was.
void checkDisplayTexts(const ChannelRecord& r)
{
    const std::string line = channelLine(r);
    FUZZ_CHECK(line.size() >= r.channel.size());
    const std::string column = memoryColumnFrequency(r.frequency);
    if (r.frequency.size() == room::Frequency && allDigits(r.frequency) && ravtune::isNumber(r.frequency)
        && r.frequency != kEmptyFrequency && ravtune::toNumber(r.frequency) < 2'147'483'647)
        FUZZ_CHECK(frequencyFromColumn(column) == r.frequency);
    FUZZ_CHECK(frequencyFromColumn(column).size() <= room::Frequency);
    FUZZ_CHECK(modeDigitFromColumn(modeName(r.mode)).size() == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Parsed<ChannelList> parsed = parseMemorySet(bytes);
    FUZZ_CHECK(parsed.value.has_value() == parsed.error.empty());
    // The other kind never takes these bytes for its own.
    if (parsed)
        FUZZ_CHECK(!parseOldMemorySet(bytes));
    if (!parsed)
        return 0;

    const ChannelList& list = *parsed.value;
    FUZZ_CHECK(list.count() >= 0);
    FUZZ_CHECK(list.count() <= kMaxRecords);
    FUZZ_CHECK(list.count() <= list.limit());
    for (const ChannelRecord& r : list) {
        checkFieldsFit(r);
        checkDisplayTexts(r);
    }

    const std::string stored = storeMemorySet(list);
    FUZZ_CHECK(stored.size() == kListHeaderBytes + static_cast<std::size_t>(list.count()) * kRecordBytes + 1);
    const Parsed<ChannelList> again = parseMemorySet(stored);
    FUZZ_CHECK(again);
    FUZZ_CHECK(*again.value == list);
    FUZZ_CHECK(storeMemorySet(*again.value) == stored);
    // A file cut short by even one byte is refused, never read as a shorter list.
    FUZZ_CHECK(!parseMemorySet(std::string_view(stored).substr(0, stored.size() - 1)));

    // A loaded list keeps its room: adding a channel never takes it beyond 100 or its limit.
    ChannelList grown = list;
    grown.insert(makeChannelRecord("zz", kEmptyFrequency, "0", kEmptyFrequency, "0", "0", "0", "fuzz"));
    FUZZ_CHECK(grown.count() <= kMaxRecords);
    FUZZ_CHECK(grown.count() <= list.count() + 1);
    if (grown.count() > list.count())
        FUZZ_CHECK(grown.count() <= list.limit());
    return 0;
}
