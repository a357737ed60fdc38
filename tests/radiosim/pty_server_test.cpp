// Runs the built ravtune-radiosim and talks to it through its pseudo-terminal.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;  // the child's stdout
};

Child start(std::vector<std::string> args, bool withStderr = false)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        if (withStderr)
            ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        args.insert(args.begin(), RADIOSIM_PROGRAM);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(RADIOSIM_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

// Reads from fd until `enough` says so or the deadline (a generous guard, not a measurement).
std::string readUntil(int fd, const std::function<bool(const std::string&)>& enough, int deadlineMs = 5000)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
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
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int openDevice(const std::string& path)
{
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
    return readUntil(fd, [replyBytes](const std::string& t) { return t.size() >= replyBytes; });
}

TEST(RadiosimProgram, ServesThePtyAcrossClientsAndStopsCleanly)
{
    char memories[] = "/tmp/radiosim-memXXXXXX";
    const int memFd = ::mkstemp(memories);
    const std::string content = "7 3750000 1\n";
    ASSERT_EQ(::write(memFd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(memFd);

    Child child = start({"--model", "ts940s", "--latency", "5", "--memories", memories});
    const std::string firstLine = readUntil(child.out, [](const std::string& t) { return t.find('\n') != std::string::npos; });
    ::unlink(memories);
    ASSERT_EQ(firstLine.rfind("/dev/", 0), 0u) << firstLine;
    const std::string device = firstLine.substr(0, firstLine.find('\n'));

    int fd = openDevice(device);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(transact(fd, std::string("ID;\0", 4), 6), "ID003;");
    EXPECT_EQ(transact(fd, "fa00007100000;mr0007;", 24), "MR00070000375000010    ;");
    ::close(fd);

    // A second client finds the radio as the first one left it.
    fd = openDevice(device);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(transact(fd, "FA;", 14), "FA00007100000;");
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
        Child child = start(c.args, true);
        const std::string output = readUntil(child.out, [](const std::string&) { return false; }, 2000);
        EXPECT_EQ(waitExit(child.pid), 2) << c.message;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        ::close(child.out);
    }
}

TEST(RadiosimProgram, HelpDescribesTheMemoryFile)
{
    Child child = start({"--help"});
    const std::string output = readUntil(child.out, [](const std::string&) { return false; }, 2000);
    EXPECT_EQ(waitExit(child.pid), 0);
    EXPECT_NE(output.find("--memories FILE"), std::string::npos);
    EXPECT_NE(output.find("CHANNEL FREQUENCY MODE"), std::string::npos);
    ::close(child.out);
}

}  // namespace
