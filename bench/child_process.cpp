/*
 * Starts a program with its stdin fed from a string and either stdout or stderr captured through a
 * pipe, then reads that output in lines under a timeout. The constructor writes all of stdinText
 * and closes that pipe before returning, so the child sees end of input. Reads come next, then
 * wait or stop to reap the child. The destructor stops a child not yet reaped and closes the read
 * end. processCpuMs reads on-CPU time from /proc.
 */
#include "child_process.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace ravtune::bench {

namespace {

long long monotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

ChildProcess::ChildProcess(const Options& options)
{
    int outPipe[2];
    int inPipe[2];
    // O_CLOEXEC keeps the pipe ends out of the executed program; the dup2 copies on the standard
    // descriptors do not carry the flag.
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return;
    if (pipe2(inPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(inPipe[0], STDIN_FILENO);
        dup2(outPipe[1], options.capture == Capture::StdOut ? STDOUT_FILENO : STDERR_FILENO);
        // With stderr captured, stdout goes to /dev/null; with stdout captured, stderr is
        // inherited as it was.
        if (options.capture == Capture::StdErr) {
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
        }
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
            _exit(127);
        for (const std::string& e : options.env)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : options.argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ::close(outPipe[1]);
    ::close(inPipe[0]);
    out_ = outPipe[0];
    if (pid_ > 0 && !options.stdinText.empty()) {
        const char* p = options.stdinText.data();
        std::size_t left = options.stdinText.size();
        while (left > 0) {
            const ssize_t n = ::write(inPipe[1], p, left);
            if (n <= 0)
                break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    ::close(inPipe[1]);
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0 && !reaped_)
        stop();
    if (out_ >= 0)
        ::close(out_);
}

bool ChildProcess::readLine(std::string& line, int timeoutMs)
{
    // The deadline covers the whole call, across any number of polls and reads.
    const long long deadline = monotonicMs() + timeoutMs;
    while (true) {
        if (const std::size_t nl = buffer_.find('\n'); nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        const long long left = deadline - monotonicMs();
        if (left <= 0 || out_ < 0)
            return false;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        // At end of output, a final line without a newline is completed so the next pass returns
        // it; after that, calls return false.
        if (n <= 0) {
            ::close(out_);
            out_ = -1;
            if (buffer_.empty())
                return false;
            buffer_ += '\n';
        } else {
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
}

std::string ChildProcess::readRest(int timeoutMs)
{
    std::string all;
    std::string line;
    // Each readLine gets a fresh timeout, so this ends at end of output or at the first wait of
    // timeoutMs that yields no full line.
    while (readLine(line, timeoutMs))
        all += line + '\n';
    return all;
}

int ChildProcess::wait(rusage* usage)
{
    if (pid_ <= 0 || reaped_)
        return -1;
    int status = 0;
    rusage ru{};
    while (wait4(pid_, &status, 0, &ru) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    if (usage)
        *usage = ru;
    // A child ended by a signal reports 128 plus the signal number: 143 after the SIGTERM that
    // stop sends.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ChildProcess::stop()
{
    if (pid_ <= 0 || reaped_)
        return;
    kill(pid_, SIGTERM);
    wait();
}

double processCpuMs(pid_t pid)
{
    double total = 0;
    std::error_code error;
    // Sums the first schedstat field, on-CPU nanoseconds, over every thread; a task directory that
    // cannot be read gives 0.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long onCpuNs = 0;
        if (in >> onCpuNs)
            total += static_cast<double>(onCpuNs) / 1e6;
    }
    return total;
}

}  // namespace ravtune::bench
