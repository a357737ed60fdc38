#include "radiolink/network_address.h"
#include "radiolink/network_port.h"
#include "radiolink/port_opener.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace ravtune::radiolink;

TEST(NetworkAddress, WellFormedNamesAreRead)
{
    struct Case {
        const char* name;
        NetworkAddress::Protocol protocol;
        const char* host;
        int port;
    };
    using P = NetworkAddress::Protocol;
    const Case cases[] = {
        {"rfc2217://127.0.0.1:3001", P::Rfc2217, "127.0.0.1", 3001},
        {"tcp://127.0.0.1:3002", P::RawTcp, "127.0.0.1", 3002},
        {"RFC2217://shack-pi.local:7000", P::Rfc2217, "shack-pi.local", 7000},
        {"tcp://[::1]:3001", P::RawTcp, "::1", 3001},
        {"tcp://radio_host:1/", P::RawTcp, "radio_host", 1},
        {"tcp://localhost:65535", P::RawTcp, "localhost", 65535},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(isNetworkDeviceName(c.name)) << c.name;
        std::string error;
        const auto a = parseNetworkAddress(c.name, &error);
        ASSERT_TRUE(a) << c.name << ": " << error;
        EXPECT_EQ(a->protocol, c.protocol) << c.name;
        EXPECT_EQ(a->host, c.host) << c.name;
        EXPECT_EQ(a->port, c.port) << c.name;
    }
}

TEST(NetworkAddress, MalformedNamesSayWhatIsWrong)
{
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"rfc2217://127.0.0.1", "names no TCP port"},
        {"tcp://127.0.0.1:", "names no TCP port"},
        {"tcp://:3001", "names no host"},
        {"tcp://", "names no TCP port"},
        {"tcp://host:30x1", "not a number from 1 to 65535"},
        {"tcp://host:0", "not a number from 1 to 65535"},
        {"tcp://host:65536", "not a number from 1 to 65535"},
        {"tcp://host:99999999999999999999", "not a number from 1 to 65535"},
        {"tcp://bad host:3001", "is not a host name or address"},
        {"tcp://ho/st:3001", "is not a host name or address"},
        {"tcp://.host:3001", "is not a host name or address"},
        {"tcp://[::1:3001", "no closing ']'"},
        {"tcp://[::1]3001", "names no TCP port"},
        {"tcp://[zz]:3001", "is not an IPv6 address"},
    };
    for (const Case& c : cases) {
        // The check looks only at the scheme, so a malformed remainder still counts as a network
        // name and is reported by the parser instead of being opened as a local device.
        EXPECT_TRUE(isNetworkDeviceName(c.name)) << c.name;
        std::string error;
        EXPECT_FALSE(parseNetworkAddress(c.name, &error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        // The port opener passes the same sentence on, and never tries a serial device.
        OpenError openError;
        EXPECT_EQ(openPort(c.name, &openError), nullptr) << c.name;
        EXPECT_EQ(openError.reason, error) << c.name;
    }
    for (const char* local : {"/dev/ttyUSB0", "COM1", "tcp:/x:1", "/dev/serial/by-id/usb-tcp://x"})
        EXPECT_FALSE(isNetworkDeviceName(local)) << local;
}

namespace {

// A loopback TCP port with nothing listening: bound, then closed again.
int unusedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // a{} leaves sin_port at zero, so bind lets the system choose a free port, getsockname reads
    // back which one, and close leaves that port with no listener.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    // sin_port is held in network byte order, and ntohs turns it into the number written into the
    // name.
    return ntohs(a.sin_port);
}

}  // namespace

TEST(NetworkPortOpen, FailuresSayWhy)
{
    // The port is taken once and used by both refusal cases, so both schemes are tried against the
    // same closed port.
    const std::string port = std::to_string(unusedLoopbackPort());
    struct Case {
        std::string name;
        const char* says;
    };
    // The ".invalid" top-level domain is reserved and never resolves, so the host lookup is
    // certain to fail.
    const Case cases[] = {
        {"tcp://127.0.0.1:" + port, "refused the connection"},
        {"rfc2217://127.0.0.1:" + port, "refused the connection"},
        {"tcp://no-such-host.invalid:3001", "Cannot find the host \"no-such-host.invalid\""},
    };
    for (const Case& c : cases) {
        OpenError error;
        EXPECT_EQ(NetworkPort::open(c.name, &error), nullptr) << c.name;
        EXPECT_NE(error.reason.find(c.says), std::string::npos) << c.name << ": " << error.reason;
    }
}

TEST(NetworkPortOpen, AHostThatDoesNotAnswerTimesOut)
{
    // A listener whose backlog is full takes no more connections: the handshake is never
    // completed, as with a host that is off or a firewall that drops packets.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // A backlog of 0 may still let a few connections complete, which is why the loop tries up to
    // eight opens before it expects one to hang.
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    const std::string name = "tcp://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    // The ports that did open are kept here, so their connections go on filling the backlog until
    // the test ends.
    std::vector<std::unique_ptr<NetworkPort>> filling;
    OpenError error;
    bool timedOut = false;
    for (int i = 0; i < 8 && !timedOut; ++i) {
        auto p = NetworkPort::open(name, &error, 300);
        if (p)
            filling.push_back(std::move(p));
        else
            timedOut = error.reason.find("did not answer") != std::string::npos;
    }
    EXPECT_TRUE(timedOut) << error.reason;
    ::close(listener);
}
