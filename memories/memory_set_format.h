#pragma once

#include "memories/channel_list.h"
#include "memories/object_stream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravtune::memories {

// Type ids of the object stream in which memory sets are stored (little-endian 16 bits).
namespace typeId {
inline constexpr std::uint16_t None = 0, OldChannelRecord = 1000, OldChannelList = 1001, ChannelRecord = 1002,
                               ChannelList = 1003;
}

// Sizes of the stored objects.
inline constexpr std::size_t kRecordBytes = 88;     // with its type id
inline constexpr std::size_t kOldRecordBytes = 74;  // with its type id
inline constexpr std::size_t kListHeaderBytes = 8;  // type id, count, limit, delta
inline constexpr std::size_t kFullSetBytes = kListHeaderBytes + 100 * kRecordBytes + 1;        // 8809
inline constexpr std::size_t kFullOldSetBytes = kListHeaderBytes + 100 * kOldRecordBytes + 1;  // 7409

// A parse that either gives a value or says why the bytes are not one.
template <class T>
struct Parsed {
    std::optional<T> value;
    std::string error;  // empty when value is set
    explicit operator bool() const { return value.has_value(); }
};

// The bytes of a memory-set file: the list's type id, count, limit, delta, each record
// as type id and fields at full room (unused room zero), then the duplicates byte.
std::string storeMemorySet(const ChannelList& list);
std::string storeOldMemorySet(const OldChannelList& list);

// Reads a memory-set file's bytes. Anything that is not a whole, valid list of its
// kind (wrong type id, count above the limit or above 100, a length byte above its
// field's room, bytes missing) is refused with a reason; nothing is read out of bounds.
Parsed<ChannelList> parseMemorySet(std::string_view bytes);
Parsed<OldChannelList> parseOldMemorySet(std::string_view bytes);

}  // namespace ravtune::memories
