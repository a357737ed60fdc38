#include "radiolink/network_port.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace ravtune::radiolink {

namespace {

using Steady = std::chrono::steady_clock;

// Until a reply has been timed on a raw TCP port nothing tells the round trip (through
// an ssh tunnel the TCP connection itself is local): this much is assumed meanwhile. It
// only lengthens a wait that gets no answer.
constexpr int kUnmeasuredRoundTripMs = 300;
// A late or stray byte can make one measurement long: none counts for more than this.
constexpr int kLongestRoundTripMs = 2000;
constexpr std::size_t kSamples = 8;
// What the port keeps unread, as the serial driver's queue would: a flooding server
// cannot grow it without bound.
constexpr std::size_t kInboxRoom = 4096;
// A host that stops acknowledging what we send: the kernel gives up after this long
// and the connection counts as lost (otherwise TCP would retry for many minutes).
constexpr int kUnacknowledgedMs = 6000;

int msSince(Steady::time_point start)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count());
}

void setOption(int fd, int level, int name, int value)
{
    // Best effort: a kernel without one of them still works, only slower to notice a dead host.
    (void)::setsockopt(fd, level, name, &value, sizeof value);
}

// Connects to one resolved address within the time left; the connected descriptor or -1.
int connectOne(const addrinfo& ai, Steady::time_point deadline, int* err)
{
    const int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
    if (fd < 0) {
        *err = errno;
        return -1;
    }
    if (::connect(fd, ai.ai_addr, ai.ai_addrlen) == 0)
        return fd;
    if (errno != EINPROGRESS) {
        *err = errno;
        ::close(fd);
        return -1;
    }
    while (true) {
        const int left = -msSince(deadline);
        if (left <= 0) {
            *err = ETIMEDOUT;
            ::close(fd);
            return -1;
        }
        pollfd p{fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, left);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            *err = r == 0 ? ETIMEDOUT : errno;
            ::close(fd);
            return -1;
        }
        int soError = 0;
        socklen_t len = sizeof soError;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
        if (soError != 0) {
            *err = soError;
            ::close(fd);
            return -1;
        }
        return fd;
    }
}

std::string hostAndPort(const NetworkAddress& a)
{
    const bool v6 = a.host.find(':') != std::string::npos;
    return (v6 ? "[" + a.host + "]" : a.host) + ":" + std::to_string(a.port);
}

std::string connectFailure(const NetworkAddress& a, int err, int timeoutMs)
{
    const std::string where = hostAndPort(a);
    switch (err) {
    case ECONNREFUSED:
        return where + " refused the connection: is ser2net (or another port server) running there on that port?";
    case ETIMEDOUT:
        return where + " did not answer within " + std::to_string(timeoutMs / 1000) +
               " s: the host is off, unreachable, or a firewall drops the connection.";
    default:
        return where + ": " + std::strerror(err) + ".";
    }
}

}  // namespace

NetworkPort::NetworkPort(int fd, bool telnet) : fd_(fd), telnet_(telnet) {}

NetworkPort::~NetworkPort()
{
    close();
}

std::unique_ptr<NetworkPort> NetworkPort::open(const std::string& name, OpenError* error, int timeoutMs)
{
    auto fail = [&](std::string why) -> std::unique_ptr<NetworkPort> {
        if (error)
            error->reason = std::move(why);
        return nullptr;
    };
    std::string why;
    const std::optional<NetworkAddress> address = parseNetworkAddress(name, &why);
    if (!address)
        return fail(why);

    const Steady::time_point start = Steady::now();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    if (const int rc = ::getaddrinfo(address->host.c_str(), std::to_string(address->port).c_str(), &hints, &found);
        rc != 0) {
        return fail("Cannot find the host \"" + address->host + "\": " + ::gai_strerror(rc) + ".");
    }
    const Steady::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    int fd = -1;
    int err = ETIMEDOUT;
    for (const addrinfo* ai = found; ai && fd < 0; ai = ai->ai_next)
        fd = connectOne(*ai, deadline, &err);
    ::freeaddrinfo(found);
    if (fd < 0)
        return fail(connectFailure(*address, err, timeoutMs));
    const int connectMs = msSince(start);

    // Each command goes out at once rather than waiting to be joined with the next.
    setOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    setOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
    setOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, 5);
    setOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, 2);
    setOption(fd, IPPROTO_TCP, TCP_KEEPCNT, 3);
    setOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, kUnacknowledgedMs);

    const bool telnet = address->protocol == NetworkAddress::Protocol::Rfc2217;
    std::unique_ptr<NetworkPort> port(new NetworkPort(fd, telnet));
    if (telnet) {
        if (!port->negotiate(timeoutMs, &why))
            return fail(hostAndPort(*address) + ": " + why);
    } else {
        port->addSample(std::max(connectMs, kUnmeasuredRoundTripMs));
    }
    return port;
}

bool NetworkPort::negotiate(int timeoutMs, std::string* reason)
{
    const Steady::time_point start = Steady::now();
    session_.offeredComPort();
    if (!sendAll(telnet::comPortOpening())) {
        *reason = "the connection closed before the port could be set up.";
        return false;
    }
    while (!session_.comPortRefused() && !(session_.comPortAgreed() && session_.settings().allReported())) {
        const int left = timeoutMs - msSince(start);
        if (left <= 0) {
            *reason = "the server did not confirm the port settings (4800 baud, 8 data bits, no parity, 2 stop "
                      "bits) within " +
                      std::to_string(timeoutMs / 1000) + " s. Is it an RFC 2217 port? For a raw one use tcp://.";
            return false;
        }
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, left);
        if (r < 0 && errno != EINTR)
            lost_ = true;
        if (r > 0)
            pump();
        if (lost_) {
            *reason = "the server closed the connection while the port was being set up (another user may hold it).";
            return false;
        }
    }
    if (session_.comPortRefused()) {
        *reason = "the server does not offer RFC 2217 port control. For a raw TCP port use tcp://.";
        return false;
    }
    const telnet::PortSettings& s = session_.settings();
    if (*s.baud != 4800 || *s.dataSize != 8 || *s.parity != telnet::kParityNone || *s.stopSize != telnet::kStopsizeTwo) {
        *reason = "the server set its port to " + std::to_string(*s.baud) + " baud, " + std::to_string(*s.dataSize) +
                  " data bits, parity code " + std::to_string(*s.parity) + ", stop size code " +
                  std::to_string(*s.stopSize) + " instead of 4800 baud, 8 data bits, no parity, 2 stop bits.";
        return false;
    }
    // The settings' confirmation crossed the network both ways: the first round trip.
    addSample(msSince(start));
    return true;
}

void NetworkPort::addSample(int ms)
{
    samples_.push_back(std::clamp(ms, 0, kLongestRoundTripMs));
    while (samples_.size() > kSamples)
        samples_.pop_front();
}

int NetworkPort::roundTripMs() const
{
    return samples_.empty() ? kUnmeasuredRoundTripMs : *std::max_element(samples_.begin(), samples_.end());
}

bool NetworkPort::sendAll(std::string_view bytes)
{
    while (!bytes.empty() && !lost_) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket's send queue is full: a far end that takes nothing for a second
            // is as good as gone for a radio link.
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 1000) > 0 && !(p.revents & (POLLERR | POLLHUP)))
                continue;
        }
        lost_ = true;
    }
    return !lost_;
}

bool NetworkPort::write(std::string_view bytes)
{
    if (!isOpen() || lost_)
        return false;
    if (bytes.empty())
        return true;
    const bool sent = sendAll(telnet_ ? telnet::escapeData(bytes) : std::string(bytes));
    lastWrite_ = Steady::now();
    return sent;
}

void NetworkPort::take(std::string_view bytes)
{
    std::string data;
    if (telnet_) {
        telnet::ClientSession::Output out = session_.feed(bytes);
        if (!out.reply.empty())
            sendAll(out.reply);
        data = std::move(out.data);
    } else {
        data = std::string(bytes);
    }
    if (data.empty())
        return;
    if (lastWrite_) {
        addSample(msSince(*lastWrite_));
        lastWrite_.reset();
    }
    const std::size_t room = kInboxRoom - std::min(kInboxRoom, inbox_.size());
    inbox_.append(data, 0, std::min(room, data.size()));
}

void NetworkPort::pump()
{
    if (!isOpen() || lost_)
        return;
    char buffer[4096];
    // Bounded, so that a server sending without pause cannot hold the caller here.
    for (int round = 0; round < 16; ++round) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            take(std::string_view(buffer, static_cast<std::size_t>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // End of stream (the server closed or kicked us) or a reset.
        lost_ = true;
        return;
    }
}

std::string NetworkPort::readAvailable()
{
    pump();
    return std::exchange(inbox_, {});
}

void NetworkPort::clearErrors()
{
    pump();
}

void NetworkPort::waitForBytes(Clock& clock, int timeoutMs)
{
    if (timeoutMs <= 0 || !inbox_.empty())
        return;
    const std::int64_t start = clock.nowMs();
    while (isOpen() && !lost_) {
        const std::int64_t left = timeoutMs - (clock.nowMs() - start);
        if (left <= 0)
            return;
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno != EINTR)
            lost_ = true;
        if (r > 0)
            pump();
        if (!inbox_.empty())
            return;
    }
    // Gone: the rest of the wait is slept, so that it cannot turn into a busy loop.
    if (const std::int64_t left = timeoutMs - (clock.nowMs() - start); left > 0)
        clock.sleepMs(static_cast<int>(left));
}

void NetworkPort::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace ravtune::radiolink
