// ravtune-radiosim: the stand-in radio on a pseudo-terminal.

#include "radiosim/control.h"
#include "radiosim/memory_file.h"
#include "radiosim/pty_server.h"
#include "radiosim/wire_log.h"
#include "radiosim/radio.h"
#include "radiosim/timed_radio.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace ravtune::radiosim;

namespace {

// The stop handler writes this flag and the server's wait loop reads it; a volatile sig_atomic_t
// is the type a handler may write.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

constexpr const char* kUsage =
    "Usage: ravtune-radiosim [--model MODEL] [--latency MS] [--fault MODE] [--memories FILE] [--log FILE]\n"
    "Serves a stand-in Kenwood radio on a pseudo-terminal; the first line printed is its\n"
    "device path. Runs until interrupted (SIGINT or SIGTERM), also after its standard input ends.\n"
    "  --model MODEL    ts940s, ts440s, r5000, ts140s, ts850s (default), ts450s, ts690s, ts50s,\n"
    "                   ts870s, ts950s, ts950sdx, ts570d, ts570s, ts2000, ts480, ts590s,\n"
    "                   ts590sg, default, or a code 0-999\n"
    "  --latency MS     processing delay before a reply starts (default 20)\n"
    "  --fault MODE     none (default), silent, slow, garbage, overlong, unsolicited, junk,\n"
    "                   cutshort, statusfirst, late, latetwice, noisy (3 % of replies get\n"
    "                   one of the six line faults junk, cutshort, overlong, statusfirst,\n"
    "                   late, latetwice)\n"
    "  --memories FILE  channels to start with (format below)\n"
    "  --log FILE       write every command received to FILE, one a line\n"
    "  --help           this text\n";

// Bad usage exits with status 2, unlike the status 1 used when the pseudo-terminal cannot be
// opened or served.
int usageError(const std::string& message)
{
    std::cerr << "ravtune-radiosim: " << message << "\n" << kUsage;
    return 2;
}

// The used == size test rejects trailing text such as "20ms", and stod throws on "abc" or an
// out-of-range number; NaN fails the range test.
bool parseLatency(const std::string& text, double& out)
{
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0.0 && out <= 10'000.0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string memoriesFile;
    std::string logFile;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The help text prints all three help sections and exits 0 even when earlier arguments
        // were given.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << "\n" << kControlHelp << "\n" << kMemoryFileHelp;
            return 0;
        }
        // Every option apart from help takes a value, so an unknown word is rejected before a
        // value is looked for.
        if (arg != "--model" && arg != "--latency" && arg != "--fault" && arg != "--memories" && arg != "--log")
            return usageError("unknown argument '" + std::string(arg) + "'");
        if (i + 1 >= argc)
            return usageError(std::string(arg) + " needs a value");
        // The pre-increment consumes the value, so "--log --model" logs to a file named "--model".
        const std::string value = argv[++i];
        if (arg == "--model") {
            const auto code = modelFromName(value);
            if (!code)
                return usageError("unknown model '" + value + "'");
            options.modelCode = *code;
        } else if (arg == "--latency") {
            if (!parseLatency(value, options.latencyMs))
                return usageError("latency '" + value + "' is not a number of milliseconds (0-10000)");
        } else if (arg == "--fault") {
            const auto fault = faultFromName(value);
            if (!fault)
                return usageError("unknown fault '" + value + "'");
            options.fault = *fault;
        } else if (arg == "--log") {
            logFile = value;
        } else {
            memoriesFile = value;
        }
    }

    TimedRadio radio(options);
    // Memories are loaded into the radio after it is built and before the port opens, so the first
    // command already sees them.
    if (!memoriesFile.empty()) {
        std::ifstream in(memoriesFile);
        std::string error;
        if (!in)
            return usageError("cannot open memory file '" + memoriesFile + "'");
        // On a bad line, loadMemories stores nothing, and the error text already names the line.
        if (!loadMemories(in, radio.radio(), error))
            return usageError(memoriesFile + ": " + error);
    }

    // Stop signals stay blocked except while the server waits, so none slips in unseen.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // The signals are blocked before the handlers are installed, so one arriving early stays
    // pending until the server's wait can see it.
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    struct sigaction action {};
    // The handler only sets the flag, leaving all shutdown work to the code after serve returns.
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);

    PtyServer server(radio);
    std::unique_ptr<WireLog> wireLog;
    if (!logFile.empty()) {
        wireLog = std::make_unique<WireLog>(logFile);
        if (!wireLog->ok())
            return usageError("cannot write log file '" + logFile + "'");
        // The lambda captures the unique_ptr by reference; it lives in main for as long as serve
        // runs.
        server.setReceiveObserver([&wireLog](std::string_view bytes) { wireLog->add(bytes); });
    }
    std::string error;
    if (!server.open(error)) {
        std::cerr << "ravtune-radiosim: " << error << "\n";
        return 1;
    }
    // endl flushes, so a parent reading this program through a pipe gets the device path at once.
    std::cout << server.devicePath() << std::endl;
    ::signal(SIGPIPE, SIG_IGN);  // nobody reading the answers must not end the radio
    // Started in the background of an interactive shell, reading the terminal would stop
    // the radio; ignored, the read fails instead and the control input is left alone.
    ::signal(SIGTTIN, SIG_IGN);
    // Each stdin line runs here; port actions are carried out on the server, because runControl
    // has no access to it.
    server.setControl(STDIN_FILENO, [&server, &radio](std::string_view line, double nowMs) {
        ControlReply reply = runControl(radio, line, nowMs);
        if (reply.port == PortAction::Unplug) {
            server.unplug();
        } else if (reply.port == PortAction::Replug) {
            std::string openError;
            // A replug answers with the path of the new pseudo-terminal, or with an error if
            // opening it fails.
            reply.text = server.open(openError) ? server.devicePath() : "error: " + openError;
        }
        // Each reply is flushed at once, so a controlling program can read exactly one line per
        // command.
        std::cout << reply.text << std::endl;
    });
    // serve is given both the flag and the blocked set; an error from it ends the program with
    // status 1.
    if (!server.serve(stopRequested, stopSignals, error)) {
        std::cerr << "ravtune-radiosim: " << error << "\n";
        return 1;
    }
    return 0;
}
