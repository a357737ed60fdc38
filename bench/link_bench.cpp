/*
 * Times the radio link against a ravtune-radiosim child that acts as a TS-850S on a
 * pseudo-terminal. openLink wraps the opened port in a CountingPort and hands it to a RadioLink
 * that runs on a MeteredClock. The port and the clock report into one WaitMeter, so each
 * measurement can reset and then read the byte counts and the CPU spent inside waits. runLinkBench
 * uses the one link for the nominal waits, full status polls and a full memory read, each with
 * fixed waits and with the fast link, and for single exchanges. It turns each result into Figure
 * rows with ratios against the wire-time limit.
 */
#include "link_bench.h"

#include "child_process.h"
#include "counting_port.h"
#include "figures.h"

#include "bands/user_bands.h"
#include "memories/channel_list.h"
#include "memories/radio_memories.h"
#include "radiolink/clock.h"
#include "radiolink/qt_serial_port.h"
#include "radiolink/radio_link.h"
#include "tuning/status_poll.h"
#include "tuning/tuning_context.h"

#include <cstdio>
#include <memory>

namespace ravtune::bench {

namespace {

// Passed to radioModelFor wherever the TS-850S model is needed.
constexpr int kTs850s = 9;

// The clock holds a reference to waits, so waits must be declared before it. counter points into
// the CountingPort that link owns, so it is valid only while link exists.
struct Link {
    WaitMeter waits;
    MeteredClock clock{waits};
    CountingPort* counter = nullptr;
    std::unique_ptr<radiolink::RadioLink> link;
};

std::unique_ptr<Link> openLink(const std::string& device)
{
    radiolink::OpenError error;
    auto port = radiolink::QtSerialPort::open(device, &error);
    if (!port) {
        std::fprintf(stderr, "ravtune-bench: %s\n", error.reason.c_str());
        return nullptr;
    }
    // The Link lives on the heap, so the references the clock and the counting port hold to its
    // WaitMeter stay valid when the pointer is moved.
    auto l = std::make_unique<Link>();
    auto counting = std::make_unique<CountingPort>(std::move(port), l->waits);
    // The raw pointer is taken before ownership of the port moves into the RadioLink.
    l->counter = counting.get();
    l->link = std::make_unique<radiolink::RadioLink>(std::move(counting), l->clock);
    return l;
}

// Every nominal wait, repeated: median and shortest wall time against the nominal length.
void waitFigures(Link& l, int repeats, std::vector<Figure>& out)
{
    double cpuTotal = 0;
    double wallTotal = 0;
    // Each nominal length is waited repeats times. The CPU and wall times of all the waits add up
    // into one CPU figure.
    for (const int nominal : {165, 185, 195, 225, 65}) {
        std::vector<double> walls;
        for (int i = 0; i < repeats; ++i) {
            const Stopwatch sw;
            l.link->busyWait(nominal);
            walls.push_back(sw.wallMs());
            cpuTotal += sw.cpuMs();
            wallTotal += walls.back();
        }
        const double med = median(walls);
        const double shortest = *std::min_element(walls.begin(), walls.end());
        char measured[96];
        std::snprintf(measured, sizeof measured, "median %.2f ms, shortest %.2f ms", med, shortest);
        // A wait meets its target when the median overshoots by at most 2 ms and no wait ended
        // early. For 165 ms, a median of 166.5 with a shortest of 165.1 passes, but a shortest of
        // 164.9 fails.
        const bool ok = med <= nominal + 2.0 && shortest >= nominal;
        out.push_back({"wait " + std::to_string(nominal) + " ms (" + std::to_string(repeats) + " times)", measured,
                       formatRatio(med / nominal, 4), "median <= +2 ms, never shorter", metText(ok)});
    }
    out.push_back(cpuFigure("CPU while waiting (all waits above)", cpuTotal, wallTotal));
}

struct PollResult {
    double wallMs = 0;
    double cpuMs = 0;
    double waitCpuMs = 0;  // of cpuMs, inside the link's waits
    std::size_t bytes = 0;
};

PollResult statusPolls(Link& l, int repeats)
{
    bands::UserBands noBands;
    std::vector<double> walls;
    PollResult r;
    for (int i = 0; i < repeats; ++i) {
        tuning::TuningContext ctx(l.link.get(), tuning::TuningSettings{&radiolink::radioModelFor(kTs850s), "USA", 0}, noBands);
        // Pending input is drained and the counters are zeroed first, so the byte count covers
        // only this poll.
        l.link->drainRead();
        l.counter->reset();
        const Stopwatch sw;
        tuning::fullStatusPoll(ctx);
        walls.push_back(sw.wallMs());
        r.cpuMs += sw.cpuMs();
        // The byte count is overwritten each round and keeps the last poll's value. The CPU is
        // averaged below and the wall time is the median.
        r.bytes = l.counter->written + l.counter->read;
    }
    r.wallMs = median(walls);
    r.cpuMs /= repeats;
    return r;
}

// The whole read's CPU, waits and work together, for comparison (no target: the
// work is per exchange, and the fast link does the same exchanges in less time).
Figure workFigure(const std::string& what, const PollResult& r)
{
    return {what, formatMs(r.cpuMs) + " CPU / " + formatMs(r.wallMs),
            formatPercent(r.wallMs > 0 ? r.cpuMs / r.wallMs : 0.0), "", ""};
}

// Zeroes the byte counters and the wait meter first, so waitCpuMs is the CPU spent inside the
// link's waits during this read alone. The count of exchanges that got no answer goes out through
// unanswered.
PollResult memoryRead(Link& l, int* unanswered)
{
    memories::ChannelList list;
    memories::fillBlankMemorySet(list);
    l.link->drainRead();
    l.counter->reset();
    l.waits.reset();
    const Stopwatch sw;
    const memories::PassCount count = memories::readAllMemories(*l.link, list, radiolink::radioModelFor(kTs850s));
    PollResult r{sw.wallMs(), sw.cpuMs(), l.waits.cpuMs(), l.counter->written + l.counter->read};
    *unanswered = count.unanswered;
    return r;
}

// Returns the median wall time of repeats single exchanges, with the bytes taken from the last
// one.
ExchangeTime exchange(Link& l, const char* command, int count, int repeats)
{
    std::vector<double> walls;
    ExchangeTime t;
    for (int i = 0; i < repeats; ++i) {
        l.counter->reset();
        const Stopwatch sw;
        l.link->transaction(command, count, 165);
        walls.push_back(sw.wallMs());
        t.bytes = l.counter->written + l.counter->read;
    }
    t.ms = median(walls);
    return t;
}

}  // namespace

std::vector<Figure> runLinkBench(const LinkBenchOptions& options, ExchangeTime* fastFa)
{
    std::vector<Figure> out;
    ChildProcess sim(std::vector<std::string>{options.radiosim, "--model", "ts850s"});
    std::string device;
    // An empty first line is treated the same as no line.
    if (!sim.readLine(device, 5000) || device.empty()) {
        std::fprintf(stderr, "ravtune-bench: %s printed no device path\n", options.radiosim.c_str());
        return out;
    }
    const std::unique_ptr<Link> l = openLink(device);
    if (!l)
        return out;

    std::fprintf(stderr, "ravtune-bench: waits...\n");
    waitFigures(*l, options.waitRepeats, out);

    std::fprintf(stderr, "ravtune-bench: full status polls...\n");
    const PollResult fixedPoll = statusPolls(*l, options.pollRepeats);
    // The fast link is on only for the second set of polls, then turned off again so the memory
    // read starts with fixed waits.
    l->link->setFastLink(true);
    const PollResult fastPoll = statusPolls(*l, options.pollRepeats);
    l->link->setFastLink(false);
    out.push_back(cpuFigure("CPU during a full status poll (fixed waits)", fixedPoll.cpuMs, fixedPoll.wallMs));

    std::fprintf(stderr, "ravtune-bench: TS-850S memory read, fixed waits...\n");
    int unansweredFixed = 0;
    int unansweredFast = 0;
    const PollResult fixedRead = memoryRead(*l, &unansweredFixed);
    // The CPU target applies only to the time inside waits. The whole read's CPU follows as a
    // separate row without a target.
    out.push_back(cpuFigure("CPU while waiting in a TS-850S full memory read (fixed waits)", fixedRead.waitCpuMs,
                            fixedRead.wallMs));
    out.push_back(workFigure("CPU during a TS-850S full memory read (fixed waits)", fixedRead));
    std::fprintf(stderr, "ravtune-bench: TS-850S memory read, fast link...\n");
    l->link->setFastLink(true);
    const PollResult fastRead = memoryRead(*l, &unansweredFast);
    out.push_back(cpuFigure("CPU while waiting in a TS-850S full memory read (fast link)", fastRead.waitCpuMs,
                            fastRead.wallMs));
    out.push_back(workFigure("CPU during a TS-850S full memory read (fast link)", fastRead));

    // For example, 4800 bytes need 4800 × 11 × 1000 / 4800 = 11000 ms, so a fast read of 13200 ms
    // gives 1.20 x wire and meets the 1.35 target.
    const double readLimit = wireLimitMs(fastRead.bytes);
    const double readRatio = fastRead.wallMs / readLimit;
    out.push_back({"TS-850S memory read: fixed waits", formatMs(fixedRead.wallMs) + ", " +
                       std::to_string(fixedRead.bytes) + " bytes",
                   formatRatio(fixedRead.wallMs / wireLimitMs(fixedRead.bytes), 2) + " x wire", "", ""});
    out.push_back({"TS-850S memory read: fast link", formatMs(fastRead.wallMs) + ", " + std::to_string(fastRead.bytes) +
                       " bytes",
                   formatRatio(readRatio, 2) + " x wire", "<= 1.35 x wire", metText(readRatio <= 1.35)});
    out.push_back({"TS-850S memory read: fast against fixed", "", formatRatio(fastRead.wallMs / fixedRead.wallMs, 2),
                   "", ""});
    out.push_back({"TS-850S memory read: wire-time limit (4800 baud, 11 bits)", formatMs(readLimit), "", "", ""});
    // This row appears only when either read missed a reply, and it is then always marked NO.
    if (unansweredFixed || unansweredFast)
        out.push_back({"TS-850S memory read: unanswered exchanges (fixed / fast)",
                       std::to_string(unansweredFixed) + " / " + std::to_string(unansweredFast), "", "0", "NO"});

    out.push_back({"full status poll: fixed waits", formatMs(fixedPoll.wallMs) + ", " +
                       std::to_string(fixedPoll.bytes) + " bytes",
                   formatRatio(fixedPoll.wallMs / wireLimitMs(fixedPoll.bytes), 2) + " x wire", "", ""});
    out.push_back({"full status poll: fast link", formatMs(fastPoll.wallMs) + ", " + std::to_string(fastPoll.bytes) +
                       " bytes",
                   formatRatio(fastPoll.wallMs / wireLimitMs(fastPoll.bytes), 2) + " x wire", "", ""});
    out.push_back({"full status poll: fast against fixed", "", formatRatio(fastPoll.wallMs / fixedPoll.wallMs, 2), "",
                   ""});
    out.push_back({"full status poll: wire-time limit", formatMs(wireLimitMs(fixedPoll.bytes)), "", "", ""});

    l->link->setFastLink(false);
    // The fixed-wait exchange runs half as many times as the fast one. With exchangeRepeats at 4,
    // that is 2 runs against 4.
    const ExchangeTime fixedIf = exchange(*l, "IF;", 4, options.exchangeRepeats / 2);
    l->link->setFastLink(true);
    const ExchangeTime fastIf = exchange(*l, "IF;", 4, options.exchangeRepeats);
    // The fast "FA;" timing goes back to the caller only when fastFa is not null.
    if (fastFa)
        *fastFa = exchange(*l, "FA;", 3, options.exchangeRepeats);
    out.push_back({"\"IF;\" exchange: fixed wait (median)", formatMs(fixedIf.ms),
                   formatRatio(fixedIf.ms / wireLimitMs(fixedIf.bytes), 2) + " x wire", "", ""});
    out.push_back({"\"IF;\" exchange: fast link (median), " + std::to_string(fastIf.bytes) + " bytes",
                   formatMs(fastIf.ms), formatRatio(fastIf.ms / wireLimitMs(fastIf.bytes), 2) + " x wire", "", ""});
    l->link->close(radiolink::radioModelFor(kTs850s));
    return out;
}

}  // namespace ravtune::bench
