/*
 * Builds channel records with each text cut to its room, and orders records by the bytes their
 * first six fields would take in a file. compareRecords turns each record into that byte image
 * with keyBytes and compares the images with compareKeys, folding ASCII letters to upper case;
 * channel lists rely on this order for sorted inserts and for refusing duplicates.
 */
#include "memories/channel_record.h"

#include "common/decimal.h"

namespace ravtune::memories {

ChannelRecord makeChannelRecord(std::string_view channel, std::string_view frequency, std::string_view mode,
                                std::string_view frequency2, std::string_view mode2, std::string_view reserved,
                                std::string_view flag, std::string_view comment)
{
    ChannelRecord r;
    r.channel = cut(channel, room::Channel);
    r.frequency = cut(frequency, room::Frequency);
    r.mode = cut(mode, room::Mode);
    r.reserved = cut(reserved, room::Reserved);
    r.flag = cut(flag, room::Flag);
    r.comment = cut(comment, room::Comment);
    r.frequency2 = cut(frequency2, room::Frequency2);
    r.mode2 = cut(mode2, room::Mode2);
    return r;
}

namespace {

// The key bytes as they lie in a file: length byte, characters, zero-filled room.
void appendField(std::string& out, const std::string& text, std::size_t fieldRoom)
{
    // A text longer than its room is cut here too, so the length byte never exceeds the room and
    // the padding count cannot wrap.
    const std::size_t n = text.size() < fieldRoom ? text.size() : fieldRoom;
    out += static_cast<char>(n);
    out.append(text, 0, n);
    out.append(fieldRoom - n, '\0');
}

template <class Record>
std::string keyBytes(const Record& r)
{
    std::string k;
    appendField(k, r.channel, room::Channel);
    appendField(k, r.frequency, room::Frequency);
    appendField(k, r.mode, room::Mode);
    appendField(k, r.reserved, room::Reserved);
    appendField(k, r.flag, room::Flag);
    appendField(k, r.comment, room::Comment);
    k += '\0';  // the comparison always ends inside the key
    return k;
}

unsigned char upper(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// Stops at the first byte that differs or that is zero in both; e.g. channels "03" and "04" give
// 02 '0' '3' against 02 '0' '4' and return -1. Because padding and empty fields hold zeros, keys
// that agree up to a shared zero byte count as equal.
int compareKeys(const std::string& a, const std::string& b)
{
    for (std::size_t i = 0;; ++i) {
        const unsigned char ca = upper(a[i]);
        const unsigned char cb = upper(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

}  // namespace

int compareRecords(const ChannelRecord& a, const ChannelRecord& b)
{
    return compareKeys(keyBytes(a), keyBytes(b));
}

int compareRecords(const OldChannelRecord& a, const OldChannelRecord& b)
{
    return compareKeys(keyBytes(a), keyBytes(b));
}

}  // namespace ravtune::memories
