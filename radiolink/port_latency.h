#pragma once

namespace ravtune::radiolink {

// A port whose bytes cross a network: a reply comes later than on a local line by the
// round trip. A SerialPort that is also a PortLatency gets that time added to the waits
// of exchanges that expect a reply, and those waits end as soon as the reply is complete.
// Local ports are not PortLatency, and their waits stay exactly as they are.
class PortLatency {
public:
    virtual ~PortLatency() = default;
    // Milliseconds a reply may come later than on a local line.
    virtual int roundTripMs() const = 0;
};

}  // namespace ravtune::radiolink
