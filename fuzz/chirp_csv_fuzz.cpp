// CHIRP CSV files as ravtune-convert and the memory window's "Import CSV..." read them:
// any bytes give a memory set or a reason; a set that was read goes out to CSV and
// comes back the same, and so does any memory set the same bytes hold.

#include "fuzz/fuzz_check.h"
#include "interchange/chirp_csv.h"
#include "memories/memory_set_format.h"

#include <cstdint>
#include <string_view>

namespace {

using namespace ravtune;

void roundTrip(const memories::ChannelList& list)
{
    const interchange::CsvImport back = interchange::importChirpCsv(interchange::exportChirpCsv(list));
    FUZZ_CHECK(back.list.has_value());
    FUZZ_CHECK(back.skipped.empty());
    FUZZ_CHECK(memories::storeMemorySet(*back.list) == memories::storeMemorySet(list));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const interchange::CsvImport in = interchange::importChirpCsv(bytes);
    FUZZ_CHECK(in.list.has_value() != !in.error.empty());
    if (in.list) {
        FUZZ_CHECK(in.list->count() <= memories::kMaxRecords);
        for (const memories::ChannelRecord& r : *in.list)
            FUZZ_CHECK(r.comment.size() <= memories::room::Comment && r.frequency.size() <= memories::room::Frequency);
        roundTrip(*in.list);
    }
    if (const auto set = memories::parseMemorySet(bytes))
        roundTrip(*set.value);
    return 0;
}
