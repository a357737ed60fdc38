/*
 * Measures a TS-850S memory read three ways against a radiosim child process: directly on the pty
 * path it prints, through a ser2net RFC 2217 server in front of that pty, and through the same
 * server behind a DelayProxy adding 60 ms each way. memoryRead opens a port by name, counts every
 * byte written and read through a LinkObserver, reads the first channels of a blank memory set and
 * times the read. runNetworkBench starts the child and the server, runs the three reads in order,
 * then tears down the server and its temporary directory before building Figure rows. The pty read
 * is the reference: if it failed no rows are produced, and each network row is compared against
 * it.
 */
#include "network_bench.h"

#include "child_process.h"
#include "figures.h"

#include "memories/channel_list.h"
#include "memories/radio_memories.h"
#include "radiolink/clock.h"
#include "radiolink/port_opener.h"
#include "radiolink/radio_link.h"
#include "tests/support/ser2net_server.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace ravtune::bench {

namespace {

// Passed to radioModelFor on every call here, so the model the link is set to, read with and
// closed with is always the same.
constexpr int kTs850s = 9;

// Adds both directions into one total, so the figure counts commands and replies alike.
struct ByteCounter : radiolink::LinkObserver {
    std::size_t bytes = 0;
    void bytesWritten(std::string_view b) override { bytes += b.size(); }
    void bytesRead(std::string_view b) override { bytes += b.size(); }
};

struct Read {
    bool ok = false;
    double wallMs = 0;
    std::size_t bytes = 0;
    int unanswered = 0;
    memories::ChannelList list;
};

Read memoryRead(const std::string& device, int channels, bool fastLink)
{
    Read r;
    radiolink::OpenError error;
    auto port = radiolink::openPort(device, &error);
    // On an open failure the result keeps ok false and zero figures, which makes the caller drop
    // that row.
    if (!port) {
        std::fprintf(stderr, "ravtune-bench: %s: %s\n", device.c_str(), error.reason.c_str());
        return r;
    }
    radiolink::SystemClock clock;
    radiolink::RadioLink link(std::move(port), clock);
    link.setModel(radiolink::radioModelFor(kTs850s));
    link.setFastLink(fastLink);
    ByteCounter counter;
    link.addObserver(&counter);
    memories::ChannelList all;
    memories::fillBlankMemorySet(all);
    // Keeps the first channels records of the blank set in its iteration order, so every read
    // covers the same channels; a count larger than the set reads all of it.
    for (const memories::ChannelRecord& c : all) {
        if (r.list.count() < channels)
            r.list.insert(c);
    }
    // The stopwatch starts only after the port is open and the list is built, so the time covers
    // the read alone.
    const Stopwatch sw;
    r.unanswered = memories::readAllMemories(link, r.list, radiolink::radioModelFor(kTs850s)).unanswered;
    r.wallMs = sw.wallMs();
    r.bytes = counter.bytes;
    // The observer is detached before counter goes out of scope at the end of this function.
    link.removeObserver(&counter);
    link.close(radiolink::radioModelFor(kTs850s));
    r.ok = true;
    return r;
}

}  // namespace

std::vector<Figure> runNetworkBench(const NetworkBenchOptions& options)
{
    std::vector<Figure> out;
    if (testsupport::ser2netProgram().empty()) {
        std::fprintf(stderr, "ravtune-bench: ser2net is not installed: no network figures\n");
        return out;
    }
    ChildProcess sim(std::vector<std::string>{options.radiosim, "--model", "ts850s"});
    std::string device;
    if (!sim.readLine(device, 5000) || device.empty()) {
        std::fprintf(stderr, "ravtune-bench: %s printed no device path\n", options.radiosim.c_str());
        return out;
    }
    // The process id in the name keeps two bench runs at once from sharing a directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ravtune-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    testsupport::Ser2net server(device, dir.string());
    std::string why;
    if (!server.start(&why)) {
        std::fprintf(stderr, "ravtune-bench: %s\n", why.c_str());
        std::filesystem::remove_all(dir);
        return out;
    }
    const std::string what = "TS-850S memory read (" + std::to_string(options.channels) + " channels)";
    std::fprintf(stderr, "ravtune-bench: %s on the pty, fast link...\n", what.c_str());
    const Read pty = memoryRead(device, options.channels, true);
    std::fprintf(stderr, "ravtune-bench: %s over ser2net...\n", what.c_str());
    const Read plain = memoryRead(server.rfc2217Name(), options.channels, false);
    std::optional<Read> far;
    {
        std::fprintf(stderr, "ravtune-bench: %s over ser2net, 60 ms each way...\n", what.c_str());
        // The proxy lives only inside this block, so it is gone before the server is stopped
        // below.
        testsupport::DelayProxy proxy(server.rfc2217Port(), 60);
        far = memoryRead("rfc2217://127.0.0.1:" + std::to_string(proxy.port()), options.channels, false);
    }
    server.stop();
    std::filesystem::remove_all(dir);
    if (!pty.ok)
        return out;
    // The pty row is compared with the wire limit for the bytes it counted, since it has no
    // reference of its own.
    out.push_back({what + ": local pty, fast link", formatMs(pty.wallMs) + ", " + std::to_string(pty.bytes) + " bytes",
                   formatRatio(pty.wallMs / wireLimitMs(pty.bytes), 2) + " x wire", "", ""});
    for (const auto& [label, r] : {std::pair<const char*, const Read*>{"ser2net rfc2217:// on loopback", &plain},
                                   {"ser2net rfc2217://, 60 ms each way", &*far}}) {
        if (!r->ok)
            continue;
        // A network row is met only when neither read left a channel unanswered and both lists
        // compare equal.
        const bool same = r->unanswered == 0 && pty.unanswered == 0 && r->list == pty.list;
        out.push_back({what + ": " + label,
                       formatMs(r->wallMs) + ", " + std::to_string(r->bytes) + " bytes",
                       formatRatio(r->wallMs / pty.wallMs, 2) + " x pty",
                       "every channel as on the pty", metText(same)});
    }
    return out;
}

}  // namespace ravtune::bench
