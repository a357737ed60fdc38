/*
 * Times the whole ravtune program and Hamlib's rigctl, each run as child processes. Scratch makes
 * a temporary profile directory holding an INI file and the blank memory file it names, and
 * ravtuneRun points each ravtune run at it through RAVTUNE_PROFILE_DIR and the working directory.
 * runProgramBench needs DISPLAY: it starts ravtune startupRuns times, reads the start-up report
 * line from its standard error, then keeps one instance running to read its peak memory and, after
 * minimising its window with xdotool, its CPU use over a fixed wait. runRigctlBench runs rigctl
 * against a radiosim child twice and takes the difference as a time per exchange.
 */
#include "program_bench.h"

#include "child_process.h"
#include "figures.h"

#include "memories/channel_list.h"
#include "memories/memory_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace ravtune::bench {

namespace fs = std::filesystem;

namespace {

// A profile directory and working directory of its own, with a memory file so that
// start-up loads it instead of reading all 100 channels.
struct Scratch {
    Scratch()
    {
        // mkdtemp fills in the X's in the array itself; dir is set only when it succeeds, and the
        // destructor removes nothing while dir is empty.
        char pattern[] = "/tmp/ravtune-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            dir = made;
        // The "load memories" value must match the BENCH.RVS name that saveMemorySet writes just
        // below, in the same directory.
        std::ofstream(dir + "/RAVTUNE.INI") << "[ravtune]\ncomm port=COM1\nload memories=BENCH.RVS\n"
                                               "UTC offset=0\ncountry=USA\nrtty_freq=MARK\n";
        memories::ChannelList list;
        memories::fillBlankMemorySet(list);
        std::string error;
        if (!memories::saveMemorySet(list, dir + "/BENCH.RVS", &error))
            std::fprintf(stderr, "ravtune-bench: %s\n", error.c_str());
    }
    ~Scratch()
    {
        // The error_code overload reports a removal failure into ignored instead of throwing out
        // of the destructor.
        std::error_code ignored;
        if (!dir.empty())
            fs::remove_all(dir, ignored);
    }
    std::string dir;
};

struct StartupReport {
    bool ok = false;
    long long totalMs = 0;
    long long waitsMs = 0;
};

StartupReport awaitStartupReport(ChildProcess& p, int timeoutMs)
{
    StartupReport r;
    std::string line;
    // Lines that are not the report are skipped; when readLine fails first, for a timeout or the
    // end of output, ok stays false.
    while (p.readLine(line, timeoutMs)) {
        // Both numbers must parse: "ravtune-startup total_ms=850 waits_ms=400" gives totalMs 850
        // and waitsMs 400.
        if (std::sscanf(line.c_str(), "ravtune-startup total_ms=%lld waits_ms=%lld", &r.totalMs, &r.waitsMs) == 2) {
            r.ok = true;
            break;
        }
    }
    return r;
}

ChildProcess::Options ravtuneRun(const ProgramBenchOptions& o, const Scratch& s, const char* report)
{
    ChildProcess::Options run = ChildProcess::withArgs({o.ravtune, "--simulate", "ts850s"});
    // Callers pass "quit" for the timed start-up runs and "1" for the long-running instance below.
    run.env = {std::string("RAVTUNE_STARTUP_REPORT=") + report, "RAVTUNE_PROFILE_DIR=" + s.dir};
    run.workingDirectory = s.dir;
    run.capture = ChildProcess::Capture::StdErr;
    return run;
}

std::string firstLineOf(std::vector<std::string> argv)
{
    ChildProcess p(std::move(argv));
    std::string line;
    // The child is waited for before the line is returned; the line is empty when nothing came
    // within 10 s.
    p.readLine(line, 10000);
    p.wait();
    return line;
}

long peakRssKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // The VmHWM line gives the peak resident set in kB: "VmHWM:   51200 kB" yields 51200, atol
        // skipping the blanks and stopping at " kB"; -1 when no such line is found.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

}  // namespace

std::vector<Figure> runProgramBench(const ProgramBenchOptions& o)
{
    std::vector<Figure> out;
    // Without DISPLAY a single NO row stands for all three figures.
    if (!std::getenv("DISPLAY")) {
        out.push_back({"ravtune start-up, memory, minimised CPU", "not measured: no X display", "", "", "NO"});
        return out;
    }
    const Scratch scratch;

    // Start-up: from starting the program (loading its libraries included) to the
    // tuning window on screen, less the waits the protocol itself asked for.
    std::vector<double> beyond;
    std::vector<double> totals;
    std::vector<double> inMain;
    long maxRss = 0;
    for (int i = 0; i < o.startupRuns; ++i) {
        const Stopwatch sw;
        ChildProcess p(ravtuneRun(o, scratch, "quit"));
        const StartupReport r = awaitStartupReport(p, 60000);
        // The wall time is taken when the report arrives, before the wait, so shutting down and
        // exiting are not counted.
        const double wallMs = sw.wallMs();
        rusage usage{};
        p.wait(&usage);
        if (!r.ok) {
            out.push_back({"ravtune start-up", "no start-up report", "", "", "NO"});
            return out;
        }
        totals.push_back(wallMs);
        // beyond is the outside wall time less the protocol's waits, process and library start
        // included; inMain uses the program's own total. Wall 900, total 700 and waits 400 give
        // beyond 500 and inMain 300.
        beyond.push_back(wallMs - static_cast<double>(r.waitsMs));
        inMain.push_back(static_cast<double>(r.totalMs - r.waitsMs));
        // ru_maxrss of each finished run, in kilobytes on Linux like VmHWM below.
        maxRss = std::max(maxRss, usage.ru_maxrss);
    }
    // Medians keep one slow run from moving the figure; the result is held against a 300 ms
    // target.
    const double startup = median(beyond);
    out.push_back({"start-up of ravtune --simulate ts850s beyond the protocol's waits (median of " +
                       std::to_string(o.startupRuns) + ")",
                   formatMs(startup) + " of " + formatMs(median(totals)) + " (" + formatMs(median(inMain)) +
                       " after main())",
                   formatRatio(startup / 300.0, 2) + " x target", "< 300 ms", metText(startup < 300.0)});

    // Peak memory after start-up, and CPU while minimised, in one long-running instance.
    ChildProcess p(ravtuneRun(o, scratch, "1"));
    if (!awaitStartupReport(p, 60000).ok) {
        out.push_back({"ravtune minimised", "no start-up report", "", "", "NO"});
        return out;
    }
    const long hwm = peakRssKb(p.pid());
    // The larger of the live VmHWM and the finished runs' ru_maxrss, both in kB, so a -1 from a
    // missing line loses; 61,440 kB gives 60.0 MB, 0.75 x target.
    const double rssMb = static_cast<double>(std::max(hwm, maxRss)) / 1024.0;
    out.push_back({"peak resident memory after start-up (VmHWM / ru_maxrss)", formatRatio(rssMb, 1) + " MB",
                   formatRatio(rssMb / 80.0, 2) + " x target", "< 80 MB", metText(rssMb < 80.0)});

    // With --sync xdotool waits for a visible window of this pid titled exactly Ravtune; the first
    // line it prints is the window id.
    const std::string window =
        firstLineOf({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(p.pid()), "--name",
                     "^Ravtune$"});
    if (window.empty()) {
        out.push_back({"CPU while minimised", "frame window not found", "", "< 2 %", "NO"});
        return out;
    }
    ChildProcess(std::vector<std::string>{"xdotool", "windowminimize", "--sync", window}).wait();
    // The minimise exchange ("IF;", then "AI1;") goes first; the idle polling follows. It
    // waits its turn behind an operation already running, so the icon text can take a while.
    std::string title = "Ravtune";
    // Polls up to 50 times at 100 ms, about 5 s, for the title to change; only a changed title
    // counts as minimised.
    for (int i = 0; i < 50 && title == "Ravtune"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        title = firstLineOf({"xdotool", "getwindowname", window});
    }
    if (title == "Ravtune") {
        out.push_back({"CPU while minimised", "the frame did not minimise (no window manager?)", "", "< 2 %", "NO"});
        return out;
    }
    // CPU is sampled only once minimised, so the share covers the idle period alone: 150 ms of CPU
    // over 10,000 ms wall is 1.5 %, under the 2 % limit.
    const double cpu0 = processCpuMs(p.pid());
    const Stopwatch sw;
    std::this_thread::sleep_for(std::chrono::seconds(o.minimisedSeconds));
    const double cpuMs = processCpuMs(p.pid()) - cpu0;
    const double wallMs = sw.wallMs();
    const double share = cpuMs / wallMs;
    out.push_back({"CPU while minimised (" + std::to_string(o.minimisedSeconds) + " s, title \"" + title + "\")",
                   formatMs(cpuMs) + " CPU / " + formatMs(wallMs), formatPercent(share), "< 2 %",
                   metText(share < 0.02)});
    p.stop();
    return out;
}

std::vector<Figure> runRigctlBench(const ProgramBenchOptions& o, const ExchangeTime& fastFa)
{
    std::vector<Figure> out;
    ChildProcess sim(std::vector<std::string>{o.radiosim, "--model", "ts850s"});
    std::string device;
    if (!sim.readLine(device, 5000) || device.empty()) {
        out.push_back({"rigctl", "no stand-in radio", "", "", "NO"});
        return out;
    }
    // Time for a run of n "f" commands; the difference between two runs is n exchanges
    // without rigctl's own start-up and rig opening. Its cache is off, or "f" would
    // answer from the frequency read while opening.
    std::string answer;
    // Each call starts a fresh rigctl and overwrites answer, so only the longer second run's
    // output is checked below.
    auto run = [&](int n) {
        std::string commands;
        for (int i = 0; i < n; ++i)
            commands += "f\n";
        const Stopwatch sw;
        ChildProcess::Options rigctl = ChildProcess::withArgs(
            {"rigctl", "-m", "2009", "-r", device, "-s", "4800", "--set-conf=cache_timeout=0", "-"});
        rigctl.stdinText = commands;
        ChildProcess p(rigctl);
        answer = p.readRest(30000);
        p.wait();
        return sw.wallMs();
    };
    const double one = run(1);
    const double many = run(o.rigctlExchanges + 1);
    // One command taking 400 ms and 21 taking 1,000 ms give (1000 - 400) / 20 = 30 ms per
    // exchange, rigctl's start-up and rig opening cancelling out.
    const double perExchange = (many - one) / o.rigctlExchanges;
    // Each answer is "f <Hz>" in this mode; all of them must have come.
    int answers = 0;
    std::istringstream lines(answer);
    for (std::string line; std::getline(lines, line);) {
        long long hz = 0;
        // A line counts only when it parses as "f" and a positive number; the total must equal the
        // commands of the second run.
        if (std::sscanf(line.c_str(), "f %lld", &hz) == 1 && hz > 0)
            ++answers;
    }
    if (answers != o.rigctlExchanges + 1) {
        out.push_back({"rigctl", std::to_string(answers) + " answers", "", "", "NO"});
        return out;
    }
    // "FA;" and its 14-byte reply, as the fast link's own "FA;" exchange measured it.
    const double wire = wireLimitMs(fastFa.bytes);
    out.push_back({"rigctl -m 2009 \"f\" (\"FA;\") per exchange (" + std::to_string(o.rigctlExchanges) + " exchanges)",
                   formatMs(perExchange), formatRatio(perExchange / wire, 2) + " x wire", "", ""});
    // Below 1 x rigctl the fast link's median exchange is the quicker of the two.
    out.push_back({"fast link \"FA;\" exchange (median) against rigctl", formatMs(fastFa.ms),
                   formatRatio(fastFa.ms / wire, 2) + " x wire, " + formatRatio(fastFa.ms / perExchange, 2) +
                       " x rigctl",
                   "", ""});
    return out;
}

}  // namespace ravtune::bench
