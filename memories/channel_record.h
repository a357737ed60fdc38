#pragma once

#include <string>
#include <string_view>

namespace ravtune::memories {

// Room of each text field; files hold a length byte and the full room.
namespace room {
inline constexpr std::size_t Channel = 2, Frequency = 11, Mode = 1, Reserved = 1, Flag = 1, Comment = 50,
                             Frequency2 = 11, Mode2 = 1;
}

inline constexpr std::string_view kEmptyFrequency = "00000000000";

// One memory channel. Texts never exceed their room (the factory cuts them).
struct ChannelRecord {
    std::string channel;     // "00".."99"
    std::string frequency;   // 11 digits of Hz; kEmptyFrequency for an empty channel
    std::string mode;        // mode digit
    std::string reserved;    // "0"; carried unchanged, never shown or sent
    std::string flag;        // attribute after the mode digit in "mr" replies, sent back on write
    std::string comment;
    std::string frequency2;  // second (transmit / band top) frequency
    std::string mode2;
    // The last memory pass could not read this channel from the radio: the fields are
    // what the list held before, and Load Radio does not write it. Never kept in files.
    bool notRead = false;

    bool operator==(const ChannelRecord&) const = default;
};

// The record of old ".RVM" files: the first six fields only.
struct OldChannelRecord {
    std::string channel;
    std::string frequency;
    std::string mode;
    std::string reserved;
    std::string flag;
    std::string comment;

    bool operator==(const OldChannelRecord&) const = default;
};

// Argument order as used throughout the program; each text is cut to its room.
ChannelRecord makeChannelRecord(std::string_view channel, std::string_view frequency, std::string_view mode,
                                std::string_view frequency2, std::string_view mode2, std::string_view reserved,
                                std::string_view flag, std::string_view comment);

// Sort order of channel lists: the stored bytes from the channel's length byte on
// (length byte, then characters, a-z taken as A-Z), continuing through frequency,
// mode, reserved, flag and comment, and ending at the first zero byte. Returns <0, 0, >0.
int compareRecords(const ChannelRecord& a, const ChannelRecord& b);
int compareRecords(const OldChannelRecord& a, const OldChannelRecord& b);

}  // namespace ravtune::memories
