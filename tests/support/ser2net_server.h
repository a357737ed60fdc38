#pragma once

// Debian's ser2net in front of a device, on loopback ports of its own, and a TCP proxy
// that delays every byte by a fixed time each way: the radio on another machine, for the
// network port's tests and the benchmark.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ravtune::testsupport {

// A loopback TCP port nothing listens on (bound once and released).
inline int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// True once something listens on the loopback port (read from /proc, so that no test
// connection disturbs the server).
inline bool listening(int port)
{
    std::ifstream in("/proc/net/tcp");
    std::string line;
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, ":%04X", port);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (local.size() > 5 && local.compare(local.size() - 5, 5, wanted) == 0 && state == "0A")
            return true;
    }
    return false;
}

// The ser2net program, or empty when it is not installed.
inline std::string ser2netProgram()
{
    for (const char* p : {"/usr/sbin/ser2net", "/usr/bin/ser2net", "/usr/local/sbin/ser2net"}) {
        if (::access(p, X_OK) == 0)
            return p;
    }
    return {};
}

// ser2net serving one device on two loopback ports: RFC 2217 and raw TCP, each taking
// a new user in place of the old one (kickolduser), the device set to 4800n82.
class Ser2net {
public:
    Ser2net(std::string device, std::string dir)
        : device_(std::move(device)), dir_(std::move(dir)), rfc2217Port_(freeLoopbackPort()),
          rawPort_(freeLoopbackPort())
    {
    }
    ~Ser2net() { stop(); }
    Ser2net(const Ser2net&) = delete;
    Ser2net& operator=(const Ser2net&) = delete;

    std::string rfc2217Name() const { return "rfc2217://127.0.0.1:" + std::to_string(rfc2217Port_); }
    std::string rawName() const { return "tcp://127.0.0.1:" + std::to_string(rawPort_); }
    int rfc2217Port() const { return rfc2217Port_; }
    int rawPort() const { return rawPort_; }

    // Starts it (again, on the same ports) and waits until both accepters listen.
    bool start(std::string* why)
    {
        const std::string program = ser2netProgram();
        const std::string config = dir_ + "/ser2net.yaml";
        std::ofstream(config) << "connection: &rfc2217\n"
                              << "  accepter: telnet(rfc2217),tcp,127.0.0.1," << rfc2217Port_ << "\n"
                              << "  connector: serialdev," << device_ << ",4800n82,local\n"
                              << "  options:\n    kickolduser: true\n"
                              << "connection: &raw\n"
                              << "  accepter: tcp,127.0.0.1," << rawPort_ << "\n"
                              << "  connector: serialdev," << device_ << ",4800n82,local\n"
                              << "  options:\n    kickolduser: true\n";
        const std::string log = dir_ + "/ser2net.log";
        const std::string pidFile = dir_ + "/ser2net.pid";
        const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec: the parent may have threads.
            ::dup2(logFd, STDOUT_FILENO);
            ::dup2(logFd, STDERR_FILENO);
            // -n: in the foreground; -u: no UUCP lock files; -P: its pid file in our directory.
            ::execl(program.c_str(), program.c_str(), "-n", "-u", "-c", config.c_str(), "-P", pidFile.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (logFd >= 0)
            ::close(logFd);
        for (int i = 0; i < 200; ++i) {
            if (listening(rfc2217Port_) && listening(rawPort_))
                return true;
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        std::ifstream in(log);
        *why = "ser2net did not start: " + std::string(std::istreambuf_iterator<char>(in), {});
        stop();
        return false;
    }

    // Killed at once, as a server whose machine went away.
    void kill() { end(SIGKILL); }
    void stop() { end(SIGTERM); }

private:
    void end(int signal)
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, signal);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    std::string device_;
    std::string dir_;
    int rfc2217Port_;
    int rawPort_;
    pid_t pid_ = -1;
};

// Forwards one connection at a time from a loopback port to another, every chunk held
// back `delayMs` in each direction: a network far away.
class DelayProxy {
public:
    DelayProxy(int upstreamPort, int delayMs) : upstream_(upstreamPort), delay_(delayMs)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 4);
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~DelayProxy()
    {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    int port() const { return port_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Chunk {
        Clock::time_point due;
        std::string bytes;
    };

    static int connectUpstream(int port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            return -1;
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return fd;
    }

    void run()
    {
        int client = -1;
        int server = -1;
        std::deque<Chunk> toServer, toClient;
        while (!stop_) {
            if (client < 0) {
                pollfd p{listener_, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                    server = connectUpstream(upstream_);
                    if (server < 0) {
                        ::close(client);
                        client = -1;
                    }
                }
                continue;
            }
            const auto now = Clock::now();
            bool closed = false;
            for (auto* q : {&toServer, &toClient}) {
                const int to = q == &toServer ? server : client;
                while (!q->empty() && q->front().due <= now) {
                    ::send(to, q->front().bytes.data(), q->front().bytes.size(), MSG_NOSIGNAL);
                    q->pop_front();
                }
            }
            pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            ::poll(p, 2, 2);
            char buffer[4096];
            for (int i = 0; i < 2; ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::recv(p[i].fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n <= 0) {
                    closed = true;
                    continue;
                }
                (i == 0 ? toServer : toClient)
                    .push_back({Clock::now() + std::chrono::milliseconds(delay_),
                                std::string(buffer, static_cast<std::size_t>(n))});
            }
            if (closed) {
                ::close(client);
                ::close(server);
                client = server = -1;
                toServer.clear();
                toClient.clear();
            }
        }
        if (client >= 0) {
            ::close(client);
            ::close(server);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    int upstream_;
    int delay_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace ravtune::testsupport
