/*
 * Runs a pseudo-terminal pair and moves bytes between its master side and a TimedRadio in real
 * time. open() creates the master, opens the slave device itself and sets it to raw mode. serve()
 * then loops: it takes whatever the radio has due and writes it to the master, waits in ppoll
 * until the pty or the control fd is readable or the radio's next byte falls due, and feeds bytes
 * read from the master into the radio. Times given to the radio are milliseconds since serve()
 * started. Control lines are handled last in each round, because their handler may unplug or
 * reopen the pty.
 */
#include "radiosim/pty_server.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace ravtune::radiosim {

namespace {

// Cap on radio output kept while the master refuses writes; older bytes beyond it are dropped.
constexpr std::size_t kMaxBacklog = 4096;
// Control lines longer than this are truncated before they are handed on.
constexpr std::size_t kMaxControlLine = 1024;

// Must run right after the failing call, before anything else can overwrite errno.
std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

double steadyMs()
{
    using namespace std::chrono;
    // steady_clock is monotonic, so a wall-clock change cannot make the radio's time run backward.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PtyServer::~PtyServer() { unplug(); }

// The slave is closed before the master. Both descriptors are reset to -1, so a second call closes
// nothing.
void PtyServer::unplug()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
    path_.clear();
}

bool PtyServer::open(std::string& error)
{
    // Any earlier pair is closed first, so calling open() on an open server replaces its pair.
    unplug();
    // The master is non-blocking so serve() never stalls in read or write. O_NOCTTY keeps it from
    // becoming the process's controlling terminal.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0) {
        error = systemError("posix_openpt");
        return false;
    }
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = systemError("grantpt/unlockpt");
        return false;
    }
    const char* name = ::ptsname(master_);
    if (name == nullptr) {
        error = systemError("ptsname");
        return false;
    }
    path_ = name;
    // Opening the slave here also gives a descriptor on which raw mode is set before any client
    // opens the device.
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave_ < 0) {
        error = systemError(path_.c_str());
        return false;
    }
    // Raw bytes both ways: no echo, no line editing, no CR/LF translation.
    termios settings{};
    if (::tcgetattr(slave_, &settings) != 0) {
        error = systemError("tcgetattr");
        return false;
    }
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B4800);
    ::cfsetospeed(&settings, B4800);
    // TCSANOW applies the settings at once; no data can be pending yet.
    if (::tcsetattr(slave_, TCSANOW, &settings) != 0) {
        error = systemError("tcsetattr");
        return false;
    }
    return true;
}

bool PtyServer::serve(const volatile std::sig_atomic_t& stop, const sigset_t& stopSignals, std::string& error)
{
    // All times passed to the radio count from here, so the first deliver() sees about 0 ms.
    const double origin = steadyMs();
    auto now = [origin] { return steadyMs() - origin; };
    sigset_t waitMask;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &waitMask);
    for (int sig = 1; sig < NSIG; ++sig)
        if (::sigismember(&stopSignals, sig) == 1)
            ::sigdelset(&waitMask, sig);

    std::string outgoing;  // delivered by the radio, not yet taken by the pty
    char buffer[4096];
    // The flag is checked only here. A stop signal during ppoll makes it fail with EINTR, which
    // continues straight back to this check.
    while (stop == 0) {
        // New bytes are appended, so a backlog from an earlier round stays in front of them.
        outgoing += radio_.deliver(now());
        if (master_ < 0)
            outgoing.clear();  // unplugged: the bytes go nowhere
        // A non-blocking write may take only part of the buffer. The loop erases what was written
        // and retries the rest until the buffer is empty or the write would block.
        while (!outgoing.empty()) {
            const ssize_t n = ::write(master_, outgoing.data(), outgoing.size());
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                // Example: with 5000 bytes waiting and none taken, the first 904 are erased and
                // the newest 4096 are kept.
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    // Nobody reads the terminal: like a real line, drop what cannot be taken.
                    if (outgoing.size() > kMaxBacklog)
                        outgoing.erase(0, outgoing.size() - kMaxBacklog);
                    break;
                }
                error = systemError("write");
                return false;
            }
            outgoing.erase(0, static_cast<std::size_t>(n));
        }

        // Only descriptors that exist get an entry, so count is 0, 1 or 2, and pty or control
        // stays null for an absent one.
        pollfd fds[2]{};
        nfds_t count = 0;
        pollfd* pty = nullptr;
        pollfd* control = nullptr;
        // POLLOUT is requested only while a backlog remains, so the loop wakes when the client
        // drains it.
        if (master_ >= 0) {
            pty = &fds[count++];
            *pty = {master_, static_cast<short>(POLLIN | (outgoing.empty() ? 0 : POLLOUT)), 0};
        }
        if (controlFd_ >= 0) {
            control = &fds[count++];
            *control = {controlFd_, POLLIN, 0};
        }
        timespec timeout{};
        const timespec* timeoutPtr = nullptr;
        // A timeout is set only when the radio has something scheduled and no backlog waits. With
        // a backlog, POLLOUT does the waking; with nothing scheduled, ppoll waits for input or a
        // signal.
        if (const auto next = radio_.nextDeliveryMs(); next && outgoing.empty()) {
            const double waitMs = std::max(0.0, *next - now());
            // Rounded up so the wake never comes early. Example: 2.291667 ms becomes 2291667 ns,
            // which gives tv_sec 0 and tv_nsec 2291667.
            const auto ns = static_cast<long long>(std::ceil(waitMs * 1e6));
            timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
            timeoutPtr = &timeout;
        }
        const int ready = ::ppoll(fds, count, timeoutPtr, &waitMask);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            error = systemError("poll");
            return false;
        }
        // The observer sees each chunk before the radio does, and both get the same bytes.
        if (pty != nullptr && (pty->revents & POLLIN) != 0) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) {
                const std::string_view bytes(buffer, static_cast<std::size_t>(n));
                if (observer_)
                    observer_(bytes);
                radio_.receive(bytes, now());
            }
            else if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
                error = systemError("read");
                return false;
            }
        } else if (pty != nullptr && (pty->revents & (POLLHUP | POLLERR)) != 0) {
            ::usleep(10'000);  // no client side at the moment; do not spin
        }
        // Last, as a command may close or replace the pseudo-terminal.
        if (control != nullptr && control->revents != 0 && !readControl(now()))
            controlFd_ = -1;
    }
    // Reached only once stop is set; I/O errors return false earlier.
    return true;
}

// Reads what the control input has and hands over each complete line; false at its end.
bool PtyServer::readControl(double nowMs)
{
    char buffer[1024];
    // Each call does one read, so long input is taken over several rounds of serve(). A partial
    // line waits in controlLine_ between calls.
    const ssize_t n = ::read(controlFd_, buffer, sizeof buffer);
    // EINTR and EAGAIN mean there is no data now, so the fd is kept. Any other error ends control
    // input, the same as end of file.
    if (n < 0)
        return errno == EINTR || errno == EAGAIN;
    // On end of input, serve() sets controlFd_ to -1 and stops polling it without closing it.
    if (n == 0)
        return false;
    for (const char c : std::string_view(buffer, static_cast<std::size_t>(n))) {
        // The handler gets the line without its newline, e.g. "MC 05" for "MC 05\n"; a '\r' before
        // the newline stays in the line. Text after the last newline waits for more input.
        if (c == '\n') {
            if (control_)
                control_(controlLine_, nowMs);
            controlLine_.clear();
        } else if (controlLine_.size() < kMaxControlLine) {
            controlLine_ += c;  // longer lines are cut, and then refused as unknown
        }
    }
    return true;
}

}  // namespace ravtune::radiosim
