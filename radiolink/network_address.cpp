#include "radiolink/network_address.h"

#include <cctype>

namespace ravtune::radiolink {

namespace {

constexpr std::string_view kRfc2217 = "rfc2217://";
constexpr std::string_view kTcp = "tcp://";

bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only s is lowered, so the prefix must already be lower case, as both schemes are.
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    }
    return true;
}

// A host name's labels (letters, digits, '-', '_', dots between) or an IPv4 address.
bool plausibleHostName(std::string_view host)
{
    // 253 characters is the longest host name DNS allows. A leading dot or hyphen and a trailing
    // hyphen are refused here, while doubled dots are caught in the loop; a trailing dot passes.
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-' || host.back() == '-')
        return false;
    char previous = '.';
    for (const char c : host) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.' && previous == '.')
            return false;
        if (!std::isalnum(u) && c != '-' && c != '.' && c != '_')
            return false;
        previous = c;
    }
    return true;
}

bool plausibleIpv6(std::string_view host)
{
    if (host.size() < 2)
        return false;
    for (const char c : host) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
            return false;
    }
    // The check is loose: hex digits, colons and dots (for an embedded IPv4 tail) with at least
    // one colon, so "::" passes.
    return host.find(':') != std::string_view::npos;
}

}  // namespace

bool isNetworkDeviceName(std::string_view name)
{
    return startsWithNoCase(name, kRfc2217) || startsWithNoCase(name, kTcp);
}

std::optional<NetworkAddress> parseNetworkAddress(std::string_view name, std::string* error)
{
    auto fail = [&](std::string why) -> std::optional<NetworkAddress> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    NetworkAddress out;
    std::string_view rest;
    if (startsWithNoCase(name, kRfc2217)) {
        out.protocol = NetworkAddress::Protocol::Rfc2217;
        rest = name.substr(kRfc2217.size());
    } else if (startsWithNoCase(name, kTcp)) {
        out.protocol = NetworkAddress::Protocol::RawTcp;
        rest = name.substr(kTcp.size());
    } else {
        return fail("\"" + std::string(name) + "\" is no network port: it starts with rfc2217:// or tcp://.");
    }
    const std::string shape = " Write it as " + std::string(name.substr(0, name.size() - rest.size())) +
                              "HOST:PORT, for example " +
                              std::string(name.substr(0, name.size() - rest.size())) + "192.168.1.20:3001.";
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    std::string_view host;
    std::string_view port;
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return fail("\"" + std::string(name) + "\": the IPv6 address has no closing ']'." + shape);
        // The host excludes the brackets, so "[]:80" gives an empty host, which plausibleIpv6
        // refuses for being shorter than 2.
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.starts_with(':'))
            return fail("\"" + std::string(name) + "\" names no TCP port." + shape);
        port = after.substr(1);
        if (!plausibleIpv6(host))
            return fail("\"" + std::string(name) + "\": \"" + std::string(host) + "\" is not an IPv6 address.");
    } else {
        // The last colon splits host from port, so an unbracketed "::1:3001" gives the host "::1",
        // which plausibleHostName then refuses for its colons.
        const std::size_t colon = rest.rfind(':');
        if (colon == std::string_view::npos)
            return fail("\"" + std::string(name) + "\" names no TCP port." + shape);
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (host.empty())
            return fail("\"" + std::string(name) + "\" names no host." + shape);
        if (!plausibleHostName(host))
            return fail("\"" + std::string(name) + "\": \"" + std::string(host) + "\" is not a host name or address.");
    }
    if (port.empty())
        return fail("\"" + std::string(name) + "\" names no TCP port." + shape);
    int number = 0;
    for (const char c : port) {
        // Checking number before each digit keeps it below 655360, so a long digit string cannot
        // overflow int. "70000" passes the loop and is caught after it.
        if (!std::isdigit(static_cast<unsigned char>(c)) || number > 65535)
            return fail("\"" + std::string(name) + "\": the TCP port \"" + std::string(port) +
                        "\" is not a number from 1 to 65535.");
        number = number * 10 + (c - '0');
    }
    // Catches port 0 and a last digit that pushed the number past 65535.
    if (number < 1 || number > 65535)
        return fail("\"" + std::string(name) + "\": the TCP port \"" + std::string(port) +
                    "\" is not a number from 1 to 65535.");
    out.host = std::string(host);
    out.port = number;
    return out;
}

}  // namespace ravtune::radiolink
