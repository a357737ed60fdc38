#include "windows/configuration.h"

#include "common/decimal.h"
#include "radiolink/network_address.h"
#include "radiolink/radio_model.h"

#include <cctype>

namespace ravtune::windows {

namespace {

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A key read with the dialog's missing-key marker; the marker (as read, before any
// case change) is replaced by the dialog's default.
std::string readOrDefault(const Profile& profile, const char* key, const char* marker, std::size_t room,
                          const char* shown)
{
    const std::string value = profile.readString(kProfileSection, key, marker, room);
    return value == marker ? std::string(shown) : value;
}

// "fast link" is "1" or "0"; anything that is not a non-zero number, and a missing
// key, keeps the fixed waits.
bool readFastLink(const Profile& profile)
{
    return toNumber(profile.readString(kProfileSection, "fast link", "0", 4)) != 0;
}

// "follow radio": missing means off, so profiles written before it behave as they did.
bool readFollowRadio(const Profile& profile, bool missing)
{
    const auto value = profile.find(kProfileSection, "follow radio");
    return value ? toNumber(*value) != 0 : missing;
}

bool isAutoUtc(const std::string& text)
{
    return upper(text) == "AUTO";
}

// "rigctld port": 1..65535; a missing key, 0 and anything else is off.
int readRigctldPort(const Profile& profile)
{
    const std::string text = profile.readString(kProfileSection, "rigctld port", "0", 6);
    const int port = isNumber(text) ? toNumber(text) : 0;
    return port >= 1 && port <= 65535 ? port : 0;
}

std::string readRigctldAddress(const Profile& profile)
{
    const std::string address = profile.readString(kProfileSection, "rigctld address", "", 64);
    return address.empty() ? std::string("127.0.0.1") : address;
}

}  // namespace

radiolink::LineSpeed readLineSpeed(const Profile& profile)
{
    radiolink::LineSpeed line;
    const std::string baud = profile.readString(kProfileSection, "baud", "4800", 6);
    line.baud = radiolink::lineSpeedOrDefault(isNumber(baud) ? toNumber(baud) : 0);
    line.hardwareHandshake = profile.readString(kProfileSection, "handshake", "0", 1) == "1";
    return line;
}

bool isLoopbackAddress(const std::string& address)
{
    return address == "localhost" || address == "::1" || address.starts_with("127.");
}

std::string networkDeviceNotice(const std::string& device)
{
    if (!radiolink::isNetworkDeviceName(device))
        return {};
    const std::optional<radiolink::NetworkAddress> address = radiolink::parseNetworkAddress(device, nullptr);
    if (!address || isLoopbackAddress(address->host))
        return {};
    return device + " is reached in plain text with no authentication: anyone on the way can read the traffic, "
                    "and anyone who reaches the server can tune the radio and key the transmitter. Bind ser2net to "
                    "127.0.0.1 on the radio's machine and reach it through an ssh tunnel (ssh -L 7001:127.0.0.1:7001 "
                    "shack), then use rfc2217://127.0.0.1:7001 here.";
}

Configuration readConfiguration(const Profile& profile, const radiolink::RadioModel& model, int previousRttyOffset)
{
    Configuration c;
    c.commPort = upper(profile.readString(kProfileSection, "comm port", "errp", 4));
    c.memoryFile = profile.readString(kProfileSection, "load memories", "FAULTIED.MRV", 12);
    // "auto", or signed 16-bit hours: the first three characters, which cannot leave that range.
    const std::string utc = profile.readString(kProfileSection, "UTC offset", "err", 5);
    c.utcOffset = isAutoUtc(utc) ? UtcOffset::automatic() : UtcOffset(toNumber(cut(utc, 3)));
    c.country = profile.readString(kProfileSection, "country", "err", 3);
    const std::string rtty = profile.readString(kProfileSection, "rtty_freq", "errp", 4);
    c.rttyOffset = model.rttyOffset(rtty, previousRttyOffset);
    c.fastLink = readFastLink(profile);
    c.followRadio = readFollowRadio(profile, false);
    c.rigctldPort = readRigctldPort(profile);
    c.rigctldAddress = readRigctldAddress(profile);
    c.line = readLineSpeed(profile);
    return c;
}

ConfigurationForm readConfigurationForm(const Profile& profile)
{
    using Country = ConfigurationForm::Country;
    using Rtty = ConfigurationForm::Rtty;
    ConfigurationForm f;
    f.portText = upper(readOrDefault(profile, "comm port", "errp", 4, "COM1"));
    f.memoryFile = readOrDefault(profile, "load memories", "FAULTIED.MRV", 12, "DEFAULT.RVS");
    // New profiles follow the computer's time zone.
    f.utcOffset = readOrDefault(profile, "UTC offset", "err", 4, "auto");
    const std::string country = upper(readOrDefault(profile, "country", "err", 3, "USA"));
    const std::string rtty = upper(readOrDefault(profile, "rtty_freq", "twerrps", 7, "MARK"));

    // The port button follows the name's fourth character ("COM3").
    const char digit = f.portText.size() >= 4 ? f.portText[3] : '\0';
    f.port = (digit >= '1' && digit <= '4') ? digit - '0' : 0;

    f.country = country.starts_with('U') ? Country::Usa : country.starts_with('C') ? Country::Canada : Country::None;
    switch (rtty.empty() ? '\0' : rtty.front()) {
    case 'M': f.rtty = Rtty::Mark; break;
    case 'S': f.rtty = Rtty::Space; break;
    case 'H': f.rtty = Rtty::Half; break;
    case 'C': f.rtty = Rtty::Carrier; break;
    default: f.rtty = Rtty::None; break;
    }
    f.fastLink = readFastLink(profile);
    f.followRadio = readFollowRadio(profile, !profile.exists());
    if (f.port >= 1 && f.port <= 4)
        f.portDevice = profile.find("ports", "COM" + std::to_string(f.port)).value_or("");
    const int port = readRigctldPort(profile);
    f.shareRadio = port != 0;
    f.rigctldPort = std::to_string(port != 0 ? port : 4532);
    f.rigctldAddress = readRigctldAddress(profile);
    const radiolink::LineSpeed line = readLineSpeed(profile);
    f.baud = line.baud;
    f.hardwareHandshake = line.hardwareHandshake;
    return f;
}

bool writeConfigurationForm(Profile& profile, const ConfigurationForm& form, std::string* error)
{
    using Country = ConfigurationForm::Country;
    using Rtty = ConfigurationForm::Rtty;
    // A network port name that cannot be opened is refused before anything is stored.
    if (radiolink::isNetworkDeviceName(form.portDevice)) {
        std::string why;
        if (!radiolink::parseNetworkAddress(form.portDevice, &why)) {
            if (error)
                *error = why;
            return false;
        }
    }
    const std::string port = form.port >= 1 && form.port <= 4 ? "COM" + std::to_string(form.port) : form.portText;
    profile.setString(kProfileSection, "comm port", port);
    profile.setString(kProfileSection, "load memories", cut(form.memoryFile, 12));
    profile.setString(kProfileSection, "UTC offset", isAutoUtc(form.utcOffset) ? "auto" : cut(form.utcOffset, 3));
    if (form.country != Country::None)
        profile.setString(kProfileSection, "country", form.country == Country::Usa ? "USA" : "CAN");
    const char* rtty = nullptr;
    switch (form.rtty) {
    case Rtty::Mark: rtty = "MARK"; break;
    case Rtty::Space: rtty = "SPACE"; break;
    case Rtty::Half: rtty = "HALF"; break;
    case Rtty::Carrier: rtty = "CARRIER"; break;
    case Rtty::None: break;
    }
    if (rtty)
        profile.setString(kProfileSection, "rtty_freq", rtty);
    profile.setString(kProfileSection, "fast link", form.fastLink ? "1" : "0");
    profile.setString(kProfileSection, "follow radio", form.followRadio ? "1" : "0");
    // The device goes under the COM name, so "comm port" stays COM1..COM4 for older copies.
    if (form.port >= 1 && form.port <= 4) {
        const std::string key = "COM" + std::to_string(form.port);
        if (!form.portDevice.empty() || profile.find("ports", key))
            profile.setString("ports", key, form.portDevice);
    }
    // The sharing keys are written only once sharing has been turned on, so a profile
    // that never used it keeps none.
    if (form.shareRadio) {
        const int typed = isNumber(form.rigctldPort) ? toNumber(form.rigctldPort) : 0;
        profile.setString(kProfileSection, "rigctld port", std::to_string(typed >= 1 && typed <= 65535 ? typed : 4532));
        profile.setString(kProfileSection, "rigctld address",
                          form.rigctldAddress.empty() ? std::string("127.0.0.1") : form.rigctldAddress);
    } else if (readRigctldPort(profile) != 0) {
        profile.setString(kProfileSection, "rigctld port", "0");
    }
    // The line keys appear once a speed or handshake other than the old fixed 4800 8N2 is chosen.
    const bool lineKeys = profile.find(kProfileSection, "baud") || profile.find(kProfileSection, "handshake");
    if (lineKeys || form.baud != 4800 || form.hardwareHandshake) {
        profile.setString(kProfileSection, "baud", std::to_string(radiolink::lineSpeedOrDefault(form.baud)));
        profile.setString(kProfileSection, "handshake", form.hardwareHandshake ? "1" : "0");
    }
    // One save for all the keys, so a failure cannot leave half a configuration.
    if (!profile.save()) {
        if (error)
            *error = profile.lastError();
        return false;
    }
    return true;
}

ConfigurationFollowUp followUpAfterDialog(int optionsCommand, bool accepted)
{
    ConfigurationFollowUp f;
    if (!accepted)
        return f;
    f.rereadConfiguration = true;
    f.copyCountryToTuning = optionsCommand == 714;
    f.copyRttyOffsetToTuning = optionsCommand == 717;
    return f;
}

}  // namespace ravtune::windows
