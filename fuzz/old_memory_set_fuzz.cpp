// Old-format memory sets (".RVM"): any bytes are refused or give a list that survives a
// write and a second read, and converts to a full 100-channel memory set.

#include "fuzz/fuzz_check.h"
#include "memories/conversion.h"
#include "memories/memory_set_format.h"

#include <cstdint>
#include <string_view>

namespace {

using namespace ravtune::memories;

void checkFieldsFit(const OldChannelRecord& r)
{
    FUZZ_CHECK(r.channel.size() <= room::Channel);
    FUZZ_CHECK(r.frequency.size() <= room::Frequency);
    FUZZ_CHECK(r.mode.size() <= room::Mode);
    FUZZ_CHECK(r.reserved.size() <= room::Reserved);
    FUZZ_CHECK(r.flag.size() <= room::Flag);
    FUZZ_CHECK(r.comment.size() <= room::Comment);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Parsed<OldChannelList> parsed = parseOldMemorySet(bytes);
    // A parse result holds exactly one of a list or an error reason, never both and never neither.
    FUZZ_CHECK(parsed.value.has_value() == parsed.error.empty());
    // Bytes taken as an old-format set must never also parse as a new-format set, so the two
    // readers can't both claim a file.
    if (parsed)
        FUZZ_CHECK(!parseMemorySet(bytes));
    if (!parsed)
        return 0;

    const OldChannelList& old = *parsed.value;
    FUZZ_CHECK(old.count() >= 0);
    FUZZ_CHECK(old.count() <= kMaxRecords);
    FUZZ_CHECK(old.count() <= old.limit());
    for (const OldChannelRecord& r : old)
        checkFieldsFit(r);

    const std::string stored = storeOldMemorySet(old);
    // The stored size is the header plus one fixed-width record per channel plus one trailing
    // byte; three records give kListHeaderBytes + 3 * kOldRecordBytes + 1.
    FUZZ_CHECK(stored.size() == kListHeaderBytes + static_cast<std::size_t>(old.count()) * kOldRecordBytes + 1);
    const Parsed<OldChannelList> again = parseOldMemorySet(stored);
    FUZZ_CHECK(again);
    FUZZ_CHECK(*again.value == old);
    // Dropping the last byte must make the parse fail rather than yield a shorter list.
    FUZZ_CHECK(!parseOldMemorySet(std::string_view(stored).substr(0, stored.size() - 1)));

    // Conversion: all 100 channels in order, the old records laid over by position.
    const ChannelList converted = convertOldList(old);
    FUZZ_CHECK(converted.count() == kMaxRecords);
    for (int i = 0; i < converted.count(); ++i) {
        const ChannelRecord& r = converted.at(i);
        // Channel names are two zero-padded digits built from the index: i = 7 gives "07", i = 42
        // gives "42".
        const std::string channel{static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
        FUZZ_CHECK(r.channel == channel);
        // Only the first old.count() positions carry the old frequency and comment; later
        // positions are checked for their name and empty second frequency alone.
        if (i < old.count()) {
            FUZZ_CHECK(r.frequency == old.at(i).frequency);
            FUZZ_CHECK(r.comment == old.at(i).comment);
        }
        FUZZ_CHECK(r.frequency2 == kEmptyFrequency);
    }
    const Parsed<ChannelList> convertedAgain = parseMemorySet(storeMemorySet(converted));
    FUZZ_CHECK(convertedAgain);
    FUZZ_CHECK(*convertedAgain.value == converted);
    FUZZ_CHECK(storeMemorySet(converted).size() == kFullSetBytes);
    return 0;
}
