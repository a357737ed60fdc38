/*
 * Measures CPU use and delays of the radio link and of the whole program against ravtune-radiosim
 * child processes. runRetryBench drives a RadioLink and ConnectionKeeper in this process on the
 * system clock and times this process's own CPU. runFollowBench starts the simulator with its
 * panel input on a fifo, writes a profile and an INI file into a temporary directory, and starts
 * ravtune with a trace. It then times ravtune's CPU by pid while it sends panel commands, and
 * takes each knob-turn delay from the moment the new frequency shows up in the trace file.
 */
#include "follow_bench.h"

#include "child_process.h"
#include "figures.h"

#include "memories/channel_list.h"
#include "memories/memory_file.h"
#include "radiolink/clock.h"
#include "radiolink/connection_keeper.h"
#include "radiolink/qt_serial_port.h"
#include "radiolink/radio_link.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace ravtune::bench {

namespace fs = std::filesystem;

namespace {

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Also passed to ConnectionKeeper as its way to reopen the device. On failure it returns an empty
// pointer, and the error text is kept only when reason is not null.
std::unique_ptr<radiolink::SerialPort> openDevice(const std::string& device, std::string* reason)
{
    radiolink::OpenError error;
    auto port = radiolink::QtSerialPort::open(device, &error);
    if (!port && reason)
        *reason = error.reason;
    return port;
}

// Runs the keeper's timer for ms of wall time: sleeps until each tick is due.
void runKeeper(radiolink::ConnectionKeeper& keeper, radiolink::Clock& clock, int ms)
{
    const std::int64_t end = clock.nowMs() + ms;
    while (clock.nowMs() < end) {
        const auto due = keeper.due();
        const std::int64_t left = end - clock.nowMs();
        // Sleeps until the next tick is due or the stretch ends, whichever comes first, and sleeps
        // out the rest when no tick is due. A tick that would fall after the end is skipped.
        clock.sleepMs(static_cast<int>(due ? std::min(*due, left) : left));
        if (clock.nowMs() < end)
            keeper.tick();
    }
}

}  // namespace

std::vector<Figure> runRetryBench(const FollowBenchOptions& options)
{
    std::vector<Figure> out;
    const int ms = options.seconds * 1000;
    radiolink::SystemClock clock;
    {
        // The simulator's first output line is the device path. If no line comes within 5 s, the
        // figures gathered so far are returned. Each block has its own simulator and link, and
        // they go out of scope before the next block starts.
        ChildProcess sim(std::vector<std::string>{options.radiosim, "--model", "ts850s"});
        std::string device;
        if (!sim.readLine(device, 5000))
            return out;
        radiolink::RadioLink link(openDevice(device, nullptr), clock);
        // Following: one status read a second, the rest of the second asleep.
        const Stopwatch sw;
        for (int i = 0; i < options.seconds; ++i) {
            // The deadline is fixed before the exchange, so the sleep fills whatever is left of
            // the second, however long the exchange took.
            const std::int64_t next = clock.nowMs() + 1000;
            link.transaction("IF;", 4, 165);
            clock.sleepMs(static_cast<int>(next - clock.nowMs()));
        }
        out.push_back(cpuFigure("CPU while following (link: one \"IF;\" a second, " + std::to_string(options.seconds) +
                                    " s)",
                                sw.cpuMs(), sw.wallMs()));
    }
    {
        // With the silent fault the simulator gives no answers, so the keeper starts in
        // NotAnswering and probes on its own schedule.
        ChildProcess sim(std::vector<std::string>{options.radiosim, "--model", "ts850s", "--fault", "silent"});
        std::string device;
        if (!sim.readLine(device, 5000))
            return out;
        radiolink::RadioLink link(openDevice(device, nullptr), clock);
        radiolink::ConnectionKeeper keeper(link, device, openDevice);
        keeper.start(radiolink::LinkState::NotAnswering);
        const Stopwatch sw;
        runKeeper(keeper, clock, ms);
        out.push_back(cpuFigure("CPU while retrying a silent radio (link: \"ID;\" every 2 s)", sw.cpuMs(),
                                sw.wallMs()));
    }
    {
        // This link has no port, and the path does not exist, so every reopen the keeper tries
        // fails.
        radiolink::RadioLink link(clock);
        radiolink::ConnectionKeeper keeper(link, "/dev/ravtune-bench-no-such-device", openDevice);
        keeper.start(radiolink::LinkState::PortGone);
        const Stopwatch sw;
        runKeeper(keeper, clock, ms);
        out.push_back(cpuFigure("CPU while retrying a gone device (link: reopened every 2 s)", sw.cpuMs(),
                                sw.wallMs()));
    }
    return out;
}

std::vector<Figure> runFollowBench(const FollowBenchOptions& options)
{
    std::vector<Figure> out;
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array. If it fails,
    // nothing is measured.
    char pattern[] = "/tmp/ravtune-follow-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        return out;
    const std::string dir = made;
    const std::string fifo = dir + "/panel";
    const std::string trace = dir + "/trace.log";
    mkfifo(fifo.c_str(), 0600);
    // The stand-in radio reads its front panel from the fifo, which stays open for writing here.
    ChildProcess sim(std::vector<std::string>{"sh", "-c", "exec \"$0\" --model ts850s < \"$1\"", options.radiosim, fifo});
    // Opening a fifo for writing blocks until a reader opens it, which the child's shell
    // redirection does. Keeping this end open stops the simulator's input from reaching end of
    // file.
    const int panel = ::open(fifo.c_str(), O_WRONLY);
    std::string device;
    if (panel < 0 || !sim.readLine(device, 5000)) {
        std::fprintf(stderr, "ravtune-bench: the stand-in radio did not start\n");
        return out;
    }
    // Each panel command is one line ending in a newline. The lambda returns whether the whole
    // line was written.
    auto say = [panel](const std::string& line) {
        const std::string text = line + "\n";
        return ::write(panel, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    {
        // The profile points COM1 at the simulator's device and loads a blank memory set saved
        // next to it as BENCH.RVS. The temporary ofstream is flushed and closed at the end of the
        // statement.
        std::ofstream(dir + "/RAVTUNE.INI") << "[ravtune]\ncomm port=COM1\nload memories=BENCH.RVS\nUTC offset=0\n"
                                               "country=USA\nrtty_freq=MARK\nfollow radio=1\n[ports]\nCOM1="
                                            << device << "\n";
        memories::ChannelList list;
        memories::fillBlankMemorySet(list);
        std::string error;
        memories::saveMemorySet(list, dir + "/BENCH.RVS", &error);
    }
    ChildProcess::Options run = ChildProcess::withArgs({options.ravtune, "--trace", trace});
    run.env = {"RAVTUNE_STARTUP_REPORT=1", "RAVTUNE_PROFILE_DIR=" + dir};
    run.workingDirectory = dir;
    run.capture = ChildProcess::Capture::StdErr;
    ChildProcess app(run);
    std::string line;
    bool started = false;
    // Reads standard error lines, waiting up to 30 s for each, until one starts with
    // "ravtune-startup". Running out of output or time counts as not started.
    while (!started && app.readLine(line, 30000))
        started = line.starts_with("ravtune-startup");
    if (!started) {
        std::fprintf(stderr, "ravtune-bench: ravtune did not start on %s\n", device.c_str());
        return out;
    }
    sleepMs(2000);  // past the start-up's own exchanges

    // Takes ravtune's CPU by pid, not this process's, over options.seconds while this thread
    // sleeps, and pairs it with the wall time of the same stretch.
    auto cpuOver = [&](const std::string& what) {
        const double cpu0 = processCpuMs(app.pid());
        const Stopwatch sw;
        sleepMs(options.seconds * 1000);
        out.push_back(cpuFigure(what, processCpuMs(app.pid()) - cpu0, sw.wallMs()));
    };
    cpuOver("CPU of ravtune while following (" + std::to_string(options.seconds) + " s)");

    // A turn of the knob, until the trace shows the reply that carries it.
    std::vector<double> delays;
    std::size_t seen = 0;
    for (int i = 0; i < options.knobTurns; ++i) {
        // Each turn sets a frequency 1 kHz above the previous one, starting at 7010000 Hz.
        const std::string hz = std::to_string(7010000 + 1000 * i);
        // The reply is matched with the frequency zero-padded to 11 digits, so 7010000 becomes "RX
        // IF00007010000".
        const std::string wanted = "RX IF" + std::string(11 - hz.size(), '0') + hz;
        const Stopwatch sw;
        say("knob A " + hz);
        bool found = false;
        // Reads the trace again every 2 ms from the offset past the earlier turns' output, for up
        // to 5 s. A turn that is never found counts as 5000 ms.
        while (!found && sw.wallMs() < 5000) {
            std::ifstream in(trace);
            in.seekg(static_cast<std::streamoff>(seen));
            std::string l;
            while (std::getline(in, l))
                found = found || l.find(wanted) != std::string::npos;
            if (!found)
                sleepMs(2);
        }
        delays.push_back(found ? sw.wallMs() : 5000.0);
        // The next turn searches only what is written after this point.
        seen = static_cast<std::size_t>(fs::file_size(trace));
        sleepMs(300 + 137 * i);  // the next turn at another point of the second
    }
    const double worst = *std::max_element(delays.begin(), delays.end());
    out.push_back({"front-panel change to display (" + std::to_string(options.knobTurns) + " knob turns)",
                   "median " + formatMs(median(delays)) + ", longest " + formatMs(worst), "", "<= 1 s",
                   metText(worst <= 1000.0)});

    say("off");
    sleepMs(4000);  // three unanswered reads
    cpuOver("CPU of ravtune while the radio is off (\"ID;\" every 2 s)");
    say("on");
    // After the radio is switched back on, 3 s pass before the device is unplugged.
    sleepMs(3000);
    say("unplug");
    sleepMs(2000);
    cpuOver("CPU of ravtune while its device is gone (reopened every 2 s)");
    // Teardown runs in this order: ravtune, then the fifo's write end, then the simulator, then
    // the temporary directory with its trace and profile. Errors from the removal are ignored.
    app.stop();
    ::close(panel);
    sim.stop();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return out;
}

}  // namespace ravtune::bench
