#pragma once

#include "radiolink/radio_model.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ravtune::windows {

inline constexpr const char* kInputErrorCaption = "Input error";
inline constexpr const char* kNonNumericalMessage = "Non-numerical character entered";
inline constexpr const char* kTooHighMessage = "Frequency or channel too high.";
inline constexpr const char* kTooLowMessage = "Frequency too low.";

// What a typed keyboard-tuning entry means. The frame keeps value() as its keyboard
// tuning value: 0..99 is a channel number, 100 and above a frequency in Hz.
struct KeyboardEntry {
    enum class Kind { Channel, Frequency, Refused };
    Kind kind = Kind::Refused;
    std::int32_t value = 0;  // channel number, or frequency in Hz
    std::string message;     // why it was refused (shown with kInputErrorCaption)

    bool accepted() const { return kind != Kind::Refused; }
};

// Checks and converts the text of the entry box (its first 10 characters count).
// Digits and a point only; without a point a number below 100 is a memory channel
// (0-39 on the TS-940S, 0-30 on the TS-140S, 0-99 otherwise); anything else is a
// frequency in MHz (0-29), kHz (100-29999) or Hz (100000-29999999), the limits being
// the top of the radio's wideband scale (60 MHz on a later radio with 6 m: 0-59 MHz).
// The arithmetic is done on the decimal digits, so 14.2 is exactly 14200000 Hz.
KeyboardEntry checkKeyboardEntry(std::string_view text, const radiolink::RadioModel& model);

// The frequency to send for a typed frequency: FSK sources (mode digit 6 or 9) are
// tuned by the RTTY reference, so the offset is added back (the display keeps hz).
std::int32_t frequencyToSend(std::int32_t hz, char modeDigit, int rttyOffsetHz);

// "mc" + channel field + ";" (6 bytes): "mc007;" on the TS-940S, "mc 07;" elsewhere.
std::string channelSelectCommand(int channel, const radiolink::RadioModel& model);
// prefix ("fa" or "fb") + 11 digits + ";" (14 bytes).
std::string frequencySetCommand(std::string_view prefix, std::int32_t hz);

}  // namespace ravtune::windows
