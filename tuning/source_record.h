#pragma once

#include "radiolink/status_reply.h"

#include <string>
#include <string_view>

namespace ravtune::tuning {

// What the tuning window knows of one of the radio's sources (VFO A, VFO B or the
// memory channel). Records are copied whole, by value.
struct SourceRecord {
    std::string frequency;    // Hz as 11 digits ("00014085000"), FSK-corrected
    std::string prefix;       // command letters that set this source: "fa", "fb" or "mc"
    char mode = 0;            // radio mode digit '1'..'9'
    bool modeKept = false;    // user chose the mode on this memory source: refresh does not impose the memory's mode
    char kind = 'f';          // main scroll bar tuning: 'f' wideband, 'm' one megahertz, 'b' band, 's' sub-band
    char function = 0;        // '0' VFO A, '1' VFO B, '2' memory channel
    std::string channelField; // 3 characters, layout by model ("205" on the TS-940S is channel 25)
    int lower = 0;            // main range: kHz for a VFO, channel number for a memory
    int upper = 0;
    int step = 1;             // kHz per main scroll bar position
    std::string bandLabel;    // scale title for band and sub-band tuning
    std::string offset;       // RIT/XIT offset text, "+0120"

    bool isVfo() const { return function == '0' || function == '1'; }
    bool isMemory() const { return function == '2'; }
    bool operator==(const SourceRecord&) const = default;
};

// Takes frequency, mode, function, channel field and offset from an (FSK-corrected)
// status reply; tuning kind becomes 'f' and step 1. Prefix, limits, label and the
// mode-kept flag keep their values.
void fillFromStatus(SourceRecord& record, std::string_view statusReply);

// First 8 digits of the frequency text as a number of kHz (0 when they are not a number).
int khzOf(const SourceRecord& record);
int khzOf(std::string_view frequencyText);
// Frequency text of a kHz value: the digits, "000", zero-padded to 11.
std::string frequencyTextOfKhz(int khz);

// Whether a frequency sent for this mode carries the RTTY offset ('6' only).
constexpr bool takesRttyOffset(char mode) { return radiolink::isFskCorrected(mode); }

}  // namespace ravtune::tuning
