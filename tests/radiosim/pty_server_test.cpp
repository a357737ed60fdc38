// Runs the built ravtune-radiosim and talks to it through its pseudo-terminal.

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// A started child: its pid and the parent's ends of its stdout pipe and, when asked for, its stdin
// pipe. Each is -1 where it is absent.
struct Child {
    pid_t pid = -1;
    int out = -1;  // the child's stdout
    int in = -1;   // the child's stdin, when asked for
};

// Forks and execs RADIOSIM_PROGRAM with args, sending stdout (and stderr when asked) into one pipe
// that the parent reads. With withInput, the child's stdin comes from a second pipe whose write
// end is returned. If a pipe cannot be made, a default Child with pid -1 is returned.
Child start(std::vector<std::string> args, bool withStderr = false, bool withInput = false)
{
    int pipeFds[2];
    int inFds[2] = {-1, -1};
    if (::pipe(pipeFds) != 0 || (withInput && ::pipe(inFds) != 0))
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        if (withStderr)
            ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        if (withInput) {
            ::dup2(inFds[0], STDIN_FILENO);
            ::close(inFds[1]);
        }
        // The program path itself goes in as argv[0].
        args.insert(args.begin(), RADIOSIM_PROGRAM);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        // execv needs argv to end in a null pointer.
        argv.push_back(nullptr);
        ::execv(RADIOSIM_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent closes the child's end of the stdin pipe, so closing `in` later gives the child
    // end-of-file.
    if (withInput)
        ::close(inFds[0]);
    return {pid, pipeFds[0], inFds[1]};
}

// Reads from fd until `enough` says so or the deadline (a generous guard, not a measurement).
std::string readUntil(int fd, const std::function<bool(const std::string&)>& enough, int deadlineMs = 5000)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    // Polls in 50 ms slices so the deadline is checked again even when nothing arrives. A read of
    // zero (end-of-file) or an error ends the loop early.
    while (!enough(text) && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

int waitExit(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Gives the exit code of a normal exit, or -1 when the child was ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int openDevice(const std::string& path)
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. Raw mode
    // stops the line discipline from echoing or translating the radio's bytes.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

std::string transact(int fd, const std::string& command, std::size_t replyBytes)
{
    EXPECT_EQ(::write(fd, command.data(), command.size()), static_cast<ssize_t>(command.size()));
    // Reads until at least replyBytes have arrived, and any extra bytes from the same reads are
    // returned too.
    return readUntil(fd, [replyBytes](const std::string& t) { return t.size() >= replyBytes; });
}

TEST(RadiosimProgram, ServesThePtyAcrossClientsAndStopsCleanly)
{
    const ravtune::testsupport::ScratchDir scratch{"ravtune-radiosim"};
    const std::string memories = scratch.file("memories");
    // Channel 7 is preloaded, so the MR query below reads 3.75 MHz from the file.
    std::ofstream(memories) << "7 3750000 1\n";

    Child child = start({"--model", "ts940s", "--latency", "5", "--memories", memories});
    // The program's first line of output is the device path of the pseudo-terminal.
    const std::string firstLine = readUntil(child.out, [](const std::string& t) { return t.find('\n') != std::string::npos; });
    ASSERT_EQ(firstLine.rfind("/dev/", 0), 0u) << firstLine;
    const std::string device = firstLine.substr(0, firstLine.find('\n'));

    int fd = openDevice(device);
    ASSERT_GE(fd, 0);
    // The command ends with a NUL, and the TS-940S still answers ID; with ID003;.
    EXPECT_EQ(transact(fd, std::string("ID;\0", 4), 6), "ID003;");
    // The set command sends back nothing, so the 24 bytes are the MR reply for channel 7 alone.
    EXPECT_EQ(transact(fd, "fa00007100000;mr0007;", 24), "MR00070000375000010    ;");
    ::close(fd);

    // A second client finds the radio as the first one left it.
    fd = openDevice(device);
    ASSERT_GE(fd, 0);
    // VFO A still holds the 7.1 MHz the first client set, so the radio's state outlives a client
    // closing the device.
    EXPECT_EQ(transact(fd, "FA;", 14), "FA00007100000;");
    ::close(fd);

    ::kill(child.pid, SIGTERM);
    // SIGTERM must end the program with status 0.
    EXPECT_EQ(waitExit(child.pid), 0);
    ::close(child.out);
}

// Returns the text up to the first newline, or all of it when there is none.
std::string line(const std::string& text) { return text.substr(0, text.find('\n')); }

bool hasLines(const std::string& text, std::size_t count)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= count;
}

// Writes one control line and returns the one line of answer.
std::string control(const Child& child, const std::string& command)
{
    const std::string text = command + "\n";
    EXPECT_EQ(::write(child.in, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // Reads until one full line has arrived. Anything after it in the same reads is dropped by
    // line().
    return line(readUntil(child.out, [](const std::string& t) { return hasLines(t, 1); }));
}

TEST(RadiosimProgram, StandardInputTurnsTheKnobAndPullsTheAdapter)
{
    // No --model is given, so the default model answers ID; with ID009;.
    Child child = start({"--latency", "1"}, false, true);
    const std::string device = line(readUntil(child.out, [](const std::string& t) { return hasLines(t, 1); }));
    ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
    int fd = openDevice(device);
    ASSERT_GE(fd, 0);
    // AI1; gets no reply, so the six bytes are the identity alone, and auto-information stays on
    // for the knob test.
    EXPECT_EQ(transact(fd, "AI1;ID;", 6), "ID009;");

    // Turned on the front panel: the radio reports it by itself.
    EXPECT_EQ(control(child, "knob A 7050000"), "ok");
    // With auto-information on, the front-panel change makes the radio send its 38-byte status
    // report unasked.
    EXPECT_EQ(readUntil(fd, [](const std::string& t) { return t.size() >= 38; }),
              "IF00007050000     +000000 00020000000;");
    EXPECT_EQ(control(child, "state"),
              "IF00007050000     +000000 00020000000; FA00007050000; FB00007050000; AI1; on; refused 0");
    EXPECT_EQ(control(child, "knob A 70.5"), "error: '70.5' is not a frequency in Hz");

    // Pulled out: the client sees the line hang up; put back, it is a new device.
    EXPECT_EQ(control(child, "unplug"), "ok");
    pollfd p{fd, POLLIN, 0};
    // After unplug, the client's open descriptor must report a hang-up within five seconds.
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    EXPECT_NE(p.revents & POLLHUP, 0);
    ::close(fd);
    // replug answers with the new device path instead of "ok".
    const std::string replugged = control(child, "replug");
    ASSERT_EQ(replugged.rfind("/dev/", 0), 0u) << replugged;

    // The end of the control input does not end the radio.
    ::close(child.in);
    // VFO A still reads 7.05 MHz, so the radio's state carries over the replug and the closed
    // control input.
    fd = openDevice(replugged);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(transact(fd, "FA;", 14), "FA00007050000;");
    ::close(fd);

    ::kill(child.pid, SIGTERM);
    EXPECT_EQ(waitExit(child.pid), 0);
    ::close(child.out);
}

TEST(RadiosimProgram, BadArgumentsExitWithTwoAndSayWhy)
{
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--model", "ts999"}, "unknown model 'ts999'"},
        {{"--fault", "loud"}, "unknown fault 'loud'"},
        {{"--latency", "-3"}, "latency '-3'"},
        {{"--latency"}, "--latency needs a value"},
        {{"--memories", "/nonexistent/file"}, "cannot open memory file"},
        {{"--frobnicate"}, "unknown argument '--frobnicate'"},
    };
    for (const auto& c : cases) {
        // stderr shares the stdout pipe so the error message can be found in the output.
        Child child = start(c.args, true);
        // The predicate never says enough, so reading ends only at end-of-file, when the child
        // exits, or after 2 s.
        const std::string output = readUntil(child.out, [](const std::string&) { return false; }, 2000);
        EXPECT_EQ(waitExit(child.pid), 2) << c.message;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        ::close(child.out);
    }
}

TEST(RadiosimProgram, HelpDescribesTheMemoryFile)
{
    Child child = start({"--help"});
    // The same read-to-exit pattern collects the whole help text before it is searched.
    const std::string output = readUntil(child.out, [](const std::string&) { return false; }, 2000);
    EXPECT_EQ(waitExit(child.pid), 0);
    EXPECT_NE(output.find("--memories FILE"), std::string::npos);
    EXPECT_NE(output.find("CHANNEL FREQUENCY MODE"), std::string::npos);
    EXPECT_NE(output.find("knob A HZ"), std::string::npos);
    ::close(child.out);
}

}  // namespace
