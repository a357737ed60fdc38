#pragma once

// The stand-in radio's command interpreter: bytes from the computer in, reply bytes out.
// Commands are taken in any case, may arrive split over several writes or several in
// one write, and NULs between them are ignored. Replies are always upper case.

#include "radiosim/models.h"
#include "radiosim/radio_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravtune::radiosim {

class Radio {
public:
    // Model codes as the "ID;" reply gives them: 3 TS-940S, 4 TS-440S, 5 R-5000,
    // 6 TS-140S, 9 TS-850S; any other code is a generic radio with 100 channels.
    explicit Radio(int modelCode);

    int modelCode() const { return model_; }
    const SimModel& model() const { return facts_; }
    RadioState& state() { return state_; }
    const RadioState& state() const { return state_; }

    // Feeds one byte. When it completes a command, returns what the radio sends back
    // for it (the reply, then an auto-information report if one is due; possibly
    // nothing); otherwise an empty string.
    std::string feedByte(char c);
    // Feeds several bytes and returns everything sent back, in order.
    std::string feed(std::string_view bytes);

    // Executes one command given without its ";" (any case); returns the reply, which is
    // empty for set commands. Does not send auto-information.
    std::string execute(std::string_view command);

    // A change made on the front panel: the set command (without ";") as the radio's own.
    // Returns the auto-information report that change sends (possibly nothing), or
    // nullopt when the radio refuses the command or it is a query, which changes nothing.
    std::optional<std::string> frontPanel(std::string_view command);
    // How many commands the radio has answered with "?;", and the last of them.
    int refusals() const { return refusals_; }
    const std::string& lastRefused() const { return lastRefused_; }

    // Forgets a half-received command, as a radio switched off and on again does.
    void clearInput();

    // The 38-byte "IF" report of the current state.
    std::string statusReport() const;
    // The memory channels this model has: 0..channelCount()-1.
    int channelCount() const;
    bool hasChannel(int channel) const { return channel >= 0 && channel < channelCount(); }
    // The three-character channel field: TS-940S bank digit, '0', digit; others blank and two digits.
    std::string channelField(int channel) const;
    // The frequency the radio works on: the active VFO, or the current channel's.
    std::int64_t currentFrequencyHz() const;
    // The mode the radio works in: the VFO mode, or on a memory channel its working mode.
    char currentMode() const;
    // A mode digit this model accepts in "MD".
    bool acceptsMode(char digit) const;

private:
    std::string query(std::string_view letters, std::string_view param);
    std::string memoryRead(std::string_view param) const;
    bool memoryWrite(std::string_view param);
    bool selectChannel(std::string_view field);
    int channelFromField(std::string_view field) const;  // -1 when malformed or absent
    void enterMemory();
    std::string selectVfo(std::string_view letters, std::string_view param);

    int model_;
    SimModel facts_;
    RadioState state_;
    std::string pending_;
    bool overflow_ = false;
    int refusals_ = 0;
    std::string lastRefused_;
};

}  // namespace ravtune::radiosim
