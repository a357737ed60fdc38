#pragma once

// The stand-in radio program (ravtune-radiosim) on a pseudo-terminal of its own, for
// tests and the benchmark that go through a real device: started with its options, its
// device path read from the first line it prints, killed at the end.

#include <chrono>
#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ravtune::testsupport {

class StandinProcess {
public:
    StandinProcess() = default;
    ~StandinProcess() { stop(); }
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    // PROGRAM --model MODEL OPTIONS...; true once it has printed its device path (10 s at most).
    bool start(const std::string& program, const std::string& model, const std::vector<std::string>& options = {})
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        std::vector<std::string> args{program, "--model", model};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;  // made before the fork: the child only dups and execs
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string text;
        while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        if (text.find('\n') == std::string::npos)
            return false;
        device_ = text.substr(0, text.find('\n'));
        return device_.starts_with("/dev/");
    }

    const std::string& device() const { return device_; }

    void stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (out_ >= 0) {
            ::close(out_);
            out_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string device_;
};

}  // namespace ravtune::testsupport
