#pragma once

#include "common/profile.h"
#include "radiolink/line_speed.h"
#include "radiolink/radio_model.h"
#include "windows/utc_clock.h"

#include <string>

namespace ravtune::windows {

// Where the settings live: RAVTUNE.INI, section "ravtune".
inline constexpr const char* kProfileFileName = "RAVTUNE.INI";
inline constexpr const char* kProfileSection = "ravtune";

// The settings as the main frame uses them. A missing key gives the default shown;
// those defaults are deliberately unusable ("errp" opens no port), so a broken
// profile shows up at once instead of quietly picking a device.
struct Configuration {
    std::string commPort = "errp";            // upper-cased, 4 characters at most
    std::string memoryFile = "FAULTIED.MRV";  // memory file loaded at start-up
    UtcOffset utcOffset = 0;                  // hours, local time minus UTC, or "auto"
    std::string country = "err";              // "USA", "CAN", or whatever was stored
    int rttyOffset = 0;                       // Hz subtracted from FSK frequencies
    bool fastLink = false;                    // "fast link" 1: stop waiting once a reply is complete
    bool followRadio = false;                 // "follow radio" 1: the display follows the front panel
    int rigctldPort = 0;                      // "rigctld port": the network server's port, 0 off
    std::string rigctldAddress = "127.0.0.1"; // "rigctld address": where it listens
    radiolink::LineSpeed line;                // "baud" and "handshake": the serial line
};

// "baud" (4800 when missing or not a speed offered) and "handshake" 1 for RTS/CTS.
radiolink::LineSpeed readLineSpeed(const Profile& profile);

// Reads the six settings. The RTTY offset follows "rtty_freq" and the model code;
// a value the table does not know (lower case, say) keeps previousRttyOffset.
Configuration readConfiguration(const Profile& profile, const radiolink::RadioModel& model, int previousRttyOffset);

// What the configuration dialog shows and writes back.
struct ConfigurationForm {
    enum class Country { None, Usa, Canada };
    enum class Rtty { None, Mark, Space, Half, Carrier };

    std::string portText;  // as read (upper-cased); written back when no port is chosen
    int port = 0;          // 1..4 for COM1..COM4, 0 when none is chosen
    std::string memoryFile;
    std::string utcOffset;  // stored as typed, even when it is not a number; or "auto"
    Country country = Country::None;
    Rtty rtty = Rtty::None;
    bool fastLink = false;
    bool followRadio = false;
    // The device stored for the chosen COM name in [ports]; empty: the name's own device.
    std::string portDevice;
    bool shareRadio = false;      // "rigctld port" other than 0
    std::string rigctldPort;      // as typed; 4532 when sharing is turned on with none
    std::string rigctldAddress;   // as typed; loopback unless the user types another
    int baud = 4800;              // one of radiolink::lineSpeeds()
    bool hardwareHandshake = false;
};

// True for an address only this computer reaches (127.x.x.x, ::1, localhost).
bool isLoopbackAddress(const std::string& address);

// What to tell the user about a device that is a port served over a network on another
// machine: RFC 2217 and raw TCP are plain text without authentication. Empty for a local
// device and for a server on this machine's loopback (as at the end of an ssh tunnel).
std::string networkDeviceNotice(const std::string& device);

// The dialog's view of the profile: a missing key shows the dialog's default
// (COM1, DEFAULT.RVS, auto, USA, MARK, fast link off; follow radio off for a profile
// that exists, on for a new one).
ConfigurationForm readConfigurationForm(const Profile& profile);

// Stores the form (file name cut to 12 characters, UTC offset to 3 unless it is "auto", fast link
// and follow radio as "1" or "0", the device under the chosen COM name in [ports]) and saves the
// profile once. A group with nothing chosen leaves its key as it was. On failure
// returns false with a message naming the file.
bool writeConfigurationForm(Profile& profile, const ConfigurationForm& form, std::string* error);

// What the frame does after the dialog opened by an Options command (711, 712, 713,
// 714 or 717). OK re-reads the configuration; 714 and 717 also push the country or
// the RTTY offset into the tuning window. Cancel changes nothing.
struct ConfigurationFollowUp {
    bool rereadConfiguration = false;
    bool copyCountryToTuning = false;
    bool copyRttyOffsetToTuning = false;
};
ConfigurationFollowUp followUpAfterDialog(int optionsCommand, bool accepted);

}  // namespace ravtune::windows
