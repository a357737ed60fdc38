#pragma once

#include "tuning/tuning_context.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravtune::tuning {

// Makes VFO A ('0'), VFO B ('1') or the memory channel ('2') the active source:
// records swap, "fn" + digit + ";" is written, the active source becomes tunable.
void selectSource(TuningContext& ctx, char function);

// Radio button 607 (0), 608 (1) or 609 (2): which row the scroll bars tune.
void chooseTunable(TuningContext& ctx, int index);

// Why split cannot start from this memory channel on this model, or nothing.
std::optional<std::string> splitRefusal(const radiolink::RadioModel& model, std::string_view channelField);

// Split on (when off) or off (when on). A refusal is returned and changes nothing.
std::optional<Notice> toggleSplit(TuningContext& ctx);

// The radio went into split (from the active source) or out of it outside the program:
// the rows and controls as after toggleSplit, with nothing sent or read.
void showRadioSplit(TuningContext& ctx, bool on);

// Copies the tunable copy's frequency and mode to VFO A ('0') or VFO B ('1').
void copyToVfo(TuningContext& ctx, char vfoFunction);
// Stores the tunable copy's frequency and mode in its memory channel in the model's form
// ("MW0", 24 bytes, or the TS-2000's long form); on a radio that checks its writes the
// channel is read back and a difference reported. A radio without memory commands is
// sent nothing and the user told so.
void copyToMemory(TuningContext& ctx);

// The 24-byte memory write: "MW0" channel(3) frequency(11) mode "0    " ";".
std::string memoryWriteCommand(std::string_view channelField, std::string_view frequency, char mode);
// The TS-2000's: "MW0" channel(3) frequency(11) mode, lockout 0, tone, CTCSS and DCS
// off at their first codes, no shift or offset, and no name; 42 bytes.
std::string longMemoryWriteCommand(std::string_view channelField, std::string_view frequency, char mode);
// The write in the form the model has, or nothing on a radio without memory commands.
std::optional<std::string> memoryWriteFor(const radiolink::RadioModel& model, std::string_view channelField,
                                          std::string_view frequency, char mode);

}  // namespace ravtune::tuning
