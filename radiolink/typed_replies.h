#pragma once

#include "radiolink/radio_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravtune::radiolink {

class RadioLink;

// The status reply (the answer to "IF;") read by name. The radio sends 38 bytes:
//   IF00014250000     +00500100 0502000    ;
//   frequency (3-13), five blanks, RIT/XIT offset (19-23), RIT, XIT, channel field
//   (26-28), TX, mode, function, scan, split (29-33), four more (34-37), ";".
struct StatusReply {
    long long frequencyHz = 0;
    int offsetHz = 0;           // signed, whether RIT/XIT is on or not
    bool rit = false;
    bool xit = false;
    std::string channelField;   // as sent: " 25", or "205" on the TS-940S
    int channel = 0;
    bool transmitting = false;
    char mode = '0';            // the mode digit, as the radio gives it
    char function = '0';        // '0' VFO A, '1' VFO B, '2' memory
    bool scan = false;
    bool split = false;

    // The frequency field as sent: 11 digits.
    std::string frequencyText() const;
};

// Reads a status reply: the whole report (38 bytes, ";" last) or exactly the first 33
// bytes of it, which is what the link's 33-byte receive queue keeps (every field through
// split). Nothing for anything else: other letters, another length, a non-digit where a
// digit belongs, a channel field not in the model's form.
std::optional<StatusReply> readStatusReply(std::string_view reply, const RadioModel& model);

// The status read: "IF;" (4 bytes, a NUL after it) as a checked query, and its reply by
// name; nothing when no well-formed reply came.
std::optional<StatusReply> askStatus(RadioLink& link, const RadioModel& model, int waitMs = 165);

// The memory reply (the answer to "MR" P F ";") read by name, 24 bytes:
//   MR0 2500014250000200000;
//   side (3), channel field (4-6), frequency (7-17), mode (18), flag (19), four more, ";".
struct MemoryReply {
    char side = '0';            // '0' receive side, '1' transmit side
    std::string channelField;
    int channel = 0;
    std::string frequency;      // 11 digits; all zeros for an empty channel
    char mode = '0';            // '0' for an empty channel
    char flag = '0';
};

// Reads a memory reply; nothing unless it is complete and well-formed (24 bytes, ";"
// last, "MR", side 0 or 1, a channel field in the model's form, digits where digits belong).
std::optional<MemoryReply> readMemoryReply(std::string_view reply, const RadioModel& model);

// Whether a three-character channel field has the model's form: a blank or digit and two
// digits, or three digits on the TS-940S's banked form.
bool channelFieldInForm(std::string_view field, const RadioModel& model);

}  // namespace ravtune::radiolink
