/*
 * Stores and parses memory-set files as an object stream: a list header, then each record as its
 * type id followed by its length-prefixed fields at full room, then a closing duplicates byte. One
 * template pair serves both record kinds. Kind supplies each kind's type ids and name, and the
 * storeFields and loadFields overloads add the second frequency and mode for current records only.
 * Parsing refuses anything whose ids, count or bytes do not fit, giving a reason built with
 * typeName.
 */
#include "memories/memory_set_format.h"

namespace ravtune::memories {

namespace {

// The six fields both record kinds begin with, in file order.
template <class Record>
void storeCommonFields(StreamWriter& w, const Record& r)
{
    w.putString(r.channel, room::Channel);
    w.putString(r.frequency, room::Frequency);
    w.putString(r.mode, room::Mode);
    w.putString(r.reserved, room::Reserved);
    w.putString(r.flag, room::Flag);
    w.putString(r.comment, room::Comment);
}

template <class Record>
void loadCommonFields(StreamReader& rd, Record& r)
{
    r.channel = rd.getString(room::Channel);
    r.frequency = rd.getString(room::Frequency);
    r.mode = rd.getString(room::Mode);
    r.reserved = rd.getString(room::Reserved);
    r.flag = rd.getString(room::Flag);
    r.comment = rd.getString(room::Comment);
}

void storeFields(StreamWriter& w, const OldChannelRecord& r)
{
    storeCommonFields(w, r);
}

// The field order here and in loadFields must match, since the stream holds no field names; each
// field takes a length byte plus its room, so a record with its type id comes to
// 2+3+12+2+2+2+51+12+2 = 88 bytes.
void storeFields(StreamWriter& w, const ChannelRecord& r)
{
    storeCommonFields(w, r);
    w.putString(r.frequency2, room::Frequency2);
    w.putString(r.mode2, room::Mode2);
}

void loadFields(StreamReader& rd, OldChannelRecord& r)
{
    loadCommonFields(rd, r);
}

void loadFields(StreamReader& rd, ChannelRecord& r)
{
    loadCommonFields(rd, r);
    r.frequency2 = rd.getString(room::Frequency2);
    r.mode2 = rd.getString(room::Mode2);
}

template <class Record>
struct Kind;
template <>
struct Kind<ChannelRecord> {
    static constexpr std::uint16_t list = typeId::ChannelList, record = typeId::ChannelRecord;
    static constexpr const char* name = "memory set";
};
template <>
struct Kind<OldChannelRecord> {
    static constexpr std::uint16_t list = typeId::OldChannelList, record = typeId::OldChannelRecord;
    static constexpr const char* name = "old-format memory set";
};

// Unknown ids are reported with their number, so a refusal still names what the bytes held, e.g.
// "unknown type 7".
std::string typeName(std::uint16_t id)
{
    switch (id) {
    case typeId::None: return "no object";
    case typeId::OldChannelRecord: return "an old channel record";
    case typeId::OldChannelList: return "an old-format memory set";
    case typeId::ChannelRecord: return "a channel record";
    case typeId::ChannelList: return "a memory set";
    default: return "unknown type " + std::to_string(id);
    }
}

template <class Record>
std::string storeList(const BasicChannelList<Record>& list)
{
    StreamWriter w;
    w.putUint16(Kind<Record>::list);
    w.putInt16(static_cast<std::int16_t>(list.count()));
    w.putInt16(list.limit());
    w.putInt16(list.delta());
    for (const Record& r : list) {
        w.putUint16(Kind<Record>::record);
        storeFields(w, r);
    }
    w.putByte(0);  // duplicates: never allowed
    return w.bytes();
}

template <class Record>
Parsed<BasicChannelList<Record>> parseList(std::string_view bytes)
{
    using List = BasicChannelList<Record>;
    StreamReader rd(bytes);
    auto refuse = [&](const std::string& why) {
        Parsed<List> p;
        p.error = "not a valid " + std::string(Kind<Record>::name) + ": " + why;
        return p;
    };

    const std::uint16_t listId = rd.getUint16();
    const std::int16_t count = rd.getInt16();
    const std::int16_t limit = rd.getInt16();
    const std::int16_t delta = rd.getInt16();
    // The header values are used only once the reader confirms all eight header bytes were there.
    if (!rd.ok())
        return refuse(rd.error());
    if (listId != Kind<Record>::list)
        return refuse("it holds " + typeName(listId));
    // Example: a count of 101, or a count of 5 with a limit of 3, is refused; with a negative
    // limit every count is refused.
    if (count < 0 || count > kMaxRecords || count > limit)
        return refuse("it claims " + std::to_string(count) + " channels with room for " + std::to_string(limit) +
                      " (at most " + std::to_string(kMaxRecords) + ")");

    List list;
    list.setHeader(limit, delta);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = rd.offset();
        const std::uint16_t recordId = rd.getUint16();
        // When reading the id itself failed, the id check is skipped and the reader's error,
        // tested after the fields, becomes the reason.
        if (rd.ok() && recordId != Kind<Record>::record)
            return refuse("channel " + std::to_string(i) + " at byte " + std::to_string(at) + " is " +
                          typeName(recordId));
        Record r;
        loadFields(rd, r);
        if (!rd.ok())
            return refuse(rd.error());
        list.appendUnsorted(std::move(r));
    }
    // The byte must be present, but its value is never inspected.
    rd.getByte();  // duplicates flag: ignored, lists never take duplicates
    if (!rd.ok())
        return refuse(rd.error());
    Parsed<List> p;
    p.value = std::move(list);
    return p;
}

}  // namespace

std::string storeMemorySet(const ChannelList& list)
{
    return storeList(list);
}

std::string storeOldMemorySet(const OldChannelList& list)
{
    return storeList(list);
}

Parsed<ChannelList> parseMemorySet(std::string_view bytes)
{
    return parseList<ChannelRecord>(bytes);
}

Parsed<OldChannelList> parseOldMemorySet(std::string_view bytes)
{
    return parseList<OldChannelRecord>(bytes);
}

}  // namespace ravtune::memories
