#pragma once

#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace ravtune::bench {

// A program the benchmark starts and ends itself: its standard output (or standard
// error) comes back through a pipe, one line at a time.
class ChildProcess {
public:
    enum class Capture { StdOut, StdErr };
    struct Options {
        std::vector<std::string> argv;
        std::vector<std::string> env;  // "NAME=value" added to this process's environment
        std::string workingDirectory;  // empty: this process's
        Capture capture = Capture::StdOut;
        std::string stdinText;          // written to its standard input, which then closes
    };

    explicit ChildProcess(const Options& options);
    // Runs the command with nothing else set.
    explicit ChildProcess(std::vector<std::string> argv) : ChildProcess(withArgs(std::move(argv))) {}
    static Options withArgs(std::vector<std::string> argv)
    {
        Options o;
        o.argv = std::move(argv);
        return o;
    }
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The next line of the captured output, or false when none came within timeoutMs.
    bool readLine(std::string& line, int timeoutMs);
    // Everything still to come on the captured output, until it closes.
    std::string readRest(int timeoutMs);
    // Waits for the program to end; its exit status and resource use (peak RSS in ru_maxrss).
    int wait(rusage* usage = nullptr);
    // SIGTERM, then wait.
    void stop();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool reaped_ = false;
};

// CPU time of every thread of a process so far, in ms, from the scheduler's
// nanosecond counts (utime and stime in /proc/PID/stat only count 10 ms ticks).
double processCpuMs(pid_t pid);

}  // namespace ravtune::bench
