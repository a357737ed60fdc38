/*
 * Turns the program's arguments into a CommandLine and supplies the usage text. parseCommandLine
 * walks the arguments once, in order. An option with a value takes it either after "=" or from the
 * next argument, and any word that does not start with "-" is a memory set file. The first bad
 * argument sets error and returns at once, keeping the fields set so far. A repeated option keeps
 * its last value.
 */
#include "app/command_line.h"

#include "common/decimal.h"
#include "radiolink/network_address.h"
#include "radiolink/radio_model.h"

#include <algorithm>
#include <cctype>

namespace ravtune::app {

namespace {
// The name is lowercased before the model table is asked, so "TS940S" matches "ts940s". A name
// that is not in the table but passes isNumber is converted with toNumber and taken as the model
// code, without checking it against the table.
std::optional<int> modelFromName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (const radiolink::RadioModel* model = radiolink::radioModelNamed(name))
        return model->code;
    if (isNumber(name)) return toNumber(name);
    return std::nullopt;
}

// "ts940s, ts440s, ..., ts590sg", from the model table.
std::string modelNames()
{
    // Rows with code 0 are left out. Each name is followed by ", ", so the messages that put "or a
    // number" straight after the list read "ts590sg, or a number".
    std::string names;
    for (const radiolink::RadioModel& m : radiolink::radioModels()) {
        if (m.code != 0)
            names += std::string(m.key) + ", ";
    }
    return names;
}
}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine cl;
    // Help and version only set flags and parsing goes on, so a later bad argument still sets
    // error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version" || a == "-v") {
            cl.version = true;
        } else if (a == "--simulate" || a.starts_with("--simulate=")) {
            std::string value;
            if (a == "--simulate") {
                if (i + 1 >= args.size()) {
                    cl.error = "--simulate needs a model: " + modelNames() + "or a number";
                    return cl;
                }
                // Taking the next argument as the value also steps the loop past it, so
                // "--simulate ts440s" is read as one option.
                value = args[++i];
            } else {
                value = a.substr(std::string("--simulate=").size());
            }
            cl.simulatedModel = modelFromName(value);
            if (!cl.simulatedModel) {
                cl.error = "unknown model '" + value + "': use " + modelNames() + "or a number";
                return cl;
            }
        } else if (a == "--port" || a.starts_with("--port=") || a == "--trace" || a.starts_with("--trace=")) {
            // --port and --trace are handled alike. For "--port=x" the value starts after the
            // option name plus the "=". An empty value, from "--port=" or from an empty next
            // argument, is refused the same way as a missing one.
            const bool port = a.starts_with("--port");
            const std::string option = port ? "--port" : "--trace";
            std::string value;
            if (a == option) {
                if (i + 1 >= args.size()) {
                    cl.error = option + (port ? " needs a device, such as /dev/ttyUSB0" : " needs a file name");
                    return cl;
                }
                value = args[++i];
            } else {
                value = a.substr(option.size() + 1);
            }
            if (value.empty()) {
                cl.error = option + (port ? " needs a device, such as /dev/ttyUSB0" : " needs a file name");
                return cl;
            }
            // A port value that isNumberDeviceName accepts must also parse as a network address;
            // parseNetworkAddress is given cl.error to report into, and parsing stops when it
            // fails.
            if (port && radiolink::isNetworkDeviceName(value) && !radiolink::parseNetworkAddress(value, &cl.error))
                return cl;
            (port ? cl.portDevice : cl.tracePath) = value;
        } else if (a == "--rigctld-port" || a.starts_with("--rigctld-port=")) {
            std::string value;
            if (a == "--rigctld-port") {
                if (i + 1 >= args.size()) {
                    cl.error = "--rigctld-port needs a port number (1 to 65535)";
                    return cl;
                }
                value = args[++i];
            } else {
                value = a.substr(std::string("--rigctld-port=").size());
            }
            // A value longer than five characters is taken as 0 without conversion, so "123456" is
            // refused like a non-number, while "70000" converts and then fails the range check.
            const int port = isNumber(value) && value.size() <= 5 ? toNumber(value) : 0;
            if (port < 1 || port > 65535) {
                cl.error = "bad port '" + value + "': use a number from 1 to 65535";
                return cl;
            }
            cl.rigctldPort = port;
        } else if (a.starts_with("-")) {
            cl.error = "unknown option '" + a + "'";
            return cl;
        } else {
            cl.memorySets.push_back(a);
        }
        // Qt's own arguments (such as -platform) are taken by QApplication first.
    }
    return cl;
}

std::string usageText()
{
    return "Usage: ravtune [--simulate MODEL] [--port DEVICE] [--trace FILE] [--rigctld-port N]\n"
           "               [--help] [--version] [FILE.RVS...]\n"
           "\n"
           "Remote control for Kenwood radios of the TS-940S command set: R-5000, TS-940S,\n"
           "TS-440S, TS-140S, TS-850S, TS-450S, TS-690S, TS-50S, TS-870S, TS-950S/SDX,\n"
           "TS-570D/S, TS-2000, TS-480 and TS-590S/SG.\n"
           "\n"
           "  --simulate MODEL  talk to the built-in stand-in radio instead of a serial port;\n"
           "                    MODEL is ts940s, ts440s, r5000, ts140s, ts850s, ts450s, ts690s,\n"
           "                    ts50s, ts870s, ts950s, ts950sdx, ts570d, ts570s, ts2000, ts480,\n"
           "                    ts590s, ts590sg or a model code\n"
           "  --port DEVICE     use this serial device for this run (/dev/ttyUSB0,\n"
           "                    /dev/serial/by-id/...), whatever the profile names; or a\n"
           "                    port served over the network: rfc2217://HOST:PORT, tcp://HOST:PORT\n"
           "  --trace FILE      write every byte to and from the radio to FILE, one line\n"
           "                    each: seconds, TX or RX, the bytes (others as \\xhh)\n"
           "  --rigctld-port N  share the radio with other programs (Hamlib NET rigctl) on\n"
           "                    TCP port N of the \"rigctld address\" setting (127.0.0.1)\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "  FILE.RVS          open that memory set in a memory window\n"
           "\n"
           "Settings are kept in RAVTUNE.INI, looked for in the current directory, then in\n"
           "each directory of PATH, then in the profile directory: $RAVTUNE_PROFILE_DIR if set,\n"
           "else $XDG_CONFIG_HOME/ravtune if XDG_CONFIG_HOME is set, else ~/.config/ravtune.\n"
           "The first run creates it in the profile directory.\n"
           "COM1..COM4 map to /dev/ttyS0..3, to RAVTUNE_COMn if set, or to COMn in its [ports] section.\n";
}

}  // namespace ravtune::app
