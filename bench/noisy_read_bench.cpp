/*
 * Compares a TS-850S full memory read on a clean line with the same read on a line that the
 * radiosim child spoils a given share of. writeMemories fills a temporary file with 100 distinct
 * channels; readFrom starts a radiosim child loaded from that file, sends it a noisy-line fault
 * command when the share is above zero, opens the device path it prints and times readAllMemories.
 * runNoisyReadBench runs the clean read first and the noisy one second, each with its own child,
 * then compares the two lists position by position and reports times and exact counts as Figure
 * rows.
 */
#include "noisy_read_bench.h"

#include "child_process.h"
#include "figures.h"

#include "memories/channel_list.h"
#include "memories/radio_memories.h"
#include "radiolink/clock.h"
#include "radiolink/qt_serial_port.h"
#include "radiolink/radio_link.h"

#include <QTemporaryFile>
#include <cstdio>
#include <memory>

namespace ravtune::bench {

namespace {

constexpr int kTs850s = 9;
constexpr int kChannels = 100;

// Every channel filled, each with its own frequencies and modes, so a reply paired
// with the wrong channel or a spoilt digit shows as a difference.
bool writeMemories(QTemporaryFile& file)
{
    if (!file.open())
        return false;
    static const char modes[] = {'1', '2', '3', '4', '5', '6', '7', '9'};
    for (int ch = 0; ch < kChannels; ++ch) {
        // Frequencies step by 123,457 Hz from 1,800,000: channel 0 at 1,800,000, channel 1 at
        // 1,923,457, channel 99 at 14,022,243, so no two channels share one.
        const long long rx = 1'800'000LL + ch * 123'457LL;
        // Cycling the eight mode characters means neighbouring channels never share a mode.
        const char mode = modes[ch % 8];
        if (ch >= 90)  // the split channels hold a second frequency and mode
            file.write(QStringLiteral("%1 %2 %3 %4 %5 0\n").arg(ch).arg(rx).arg(mode).arg(rx + 5'000).arg(modes[(ch + 3) % 8]).toUtf8());
        else
            file.write(QStringLiteral("%1 %2 %3\n").arg(ch).arg(rx).arg(mode).toUtf8());
    }
    // Flushed but left open, so the child can read the whole content while the QTemporaryFile
    // still owns the file and removes it afterwards.
    file.flush();
    return true;
}

struct ReadResult {
    bool ok = false;
    double wallMs = 0;
    memories::ChannelList list;
    memories::PassCount count;
};

ReadResult readFrom(const NoisyReadOptions& options, const QString& memoryFile, int spoilPercent)
{
    ReadResult r;
    ChildProcess::Options o = ChildProcess::withArgs({options.radiosim, "--model", "ts850s", "--memories",
                                                      memoryFile.toStdString()});
    // The fault command goes in as the child's standard input; with a share of 0 none is sent and
    // the line stays clean.
    if (spoilPercent > 0)
        o.stdinText = "fault noisy " + std::to_string(spoilPercent) + "\n";
    ChildProcess sim(o);
    std::string device;
    if (!sim.readLine(device, 5000) || device.empty()) {
        std::fprintf(stderr, "ravtune-bench: %s printed no device path\n", options.radiosim.c_str());
        return r;
    }
    if (spoilPercent > 0) {  // the answer to the fault command: the line is noisy from here on
        std::string answer;
        // Anything but "ok" within 5 s abandons this read, so a refused fault cannot produce a
        // clean-line time under the noisy label.
        if (!sim.readLine(answer, 5000) || answer != "ok") {
            std::fprintf(stderr, "ravtune-bench: the stand-in refused the noisy line: %s\n", answer.c_str());
            return r;
        }
    }
    radiolink::OpenError error;
    auto port = radiolink::QtSerialPort::open(device, &error);
    if (!port) {
        std::fprintf(stderr, "ravtune-bench: %s\n", error.reason.c_str());
        return r;
    }
    radiolink::SystemClock clock;
    radiolink::RadioLink link(std::move(port), clock);
    memories::fillBlankMemorySet(r.list);
    link.drainRead();
    const Stopwatch sw;
    r.count = memories::readAllMemories(link, r.list, radiolink::radioModelFor(kTs850s));
    r.wallMs = sw.wallMs();
    link.close(radiolink::radioModelFor(kTs850s));
    r.ok = true;
    return r;
}

}  // namespace

std::vector<Figure> runNoisyReadBench(const NoisyReadOptions& options)
{
    std::vector<Figure> out;
    QTemporaryFile memoryFile;
    if (!writeMemories(memoryFile)) {
        std::fprintf(stderr, "ravtune-bench: cannot write the stand-in's memory file\n");
        return out;
    }
    std::fprintf(stderr, "ravtune-bench: TS-850S memory read, clean line...\n");
    const ReadResult clean = readFrom(options, memoryFile.fileName(), 0);
    std::fprintf(stderr, "ravtune-bench: TS-850S memory read, %d %% of replies spoilt...\n", options.spoilPercent);
    const ReadResult noisy = readFrom(options, memoryFile.fileName(), options.spoilPercent);
    if (!clean.ok || !noisy.ok)
        return out;

    int exact = 0;
    int filled = 0;
    // Bounded by both counts, so lists of unequal length compare only the positions they share.
    for (int i = 0; i < clean.list.count() && i < noisy.list.count(); ++i) {
        const memories::ChannelRecord& a = clean.list.at(i);
        // filled counts clean channels that came back with a frequency; a clean read that missed
        // some falls below kChannels and fails the check below.
        if (a.frequency != memories::kEmptyFrequency)
            ++filled;
        if (a == noisy.list.at(i))
            ++exact;
    }
    const std::string noisyWhat = "TS-850S memory read, " + std::to_string(options.spoilPercent) + " % of replies spoilt";
    out.push_back({"TS-850S memory read, clean line (" + std::to_string(filled) + " channels filled)",
                   formatMs(clean.wallMs), "", "", ""});
    out.push_back({noisyWhat, formatMs(noisy.wallMs), formatRatio(noisy.wallMs / clean.wallMs, 2) + " x clean", "",
                   ""});
    // Met needs every position equal, no channel left unread by the noisy pass and all 100
    // channels filled on the clean line, so a clean read that came back blank cannot pass by
    // matching a blank noisy one.
    const bool allExact = exact == clean.list.count() && noisy.count.notRead.empty() && filled == kChannels;
    out.push_back({noisyWhat + ": channels exact / not read",
                   std::to_string(exact) + " of " + std::to_string(clean.list.count()) + " / " +
                       std::to_string(noisy.count.notRead.size()),
                   "", "every channel exact", metText(allExact)});
    return out;
}

}  // namespace ravtune::bench
