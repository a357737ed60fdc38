/*
 * Serial port backed by the in-process simulated radio: each write is stamped with the clock,
 * recorded and passed to the radio, and a read takes whatever the radio has due by the clock's
 * current time; a closed or lost port neither records nor reads.
 */
#include "radiolink/sim_serial_port.h"

namespace ravtune::radiolink {

SimSerialPort::SimSerialPort(radiosim::Options options, Clock& clock) : clock_(clock), radio_(options) {}

SimSerialPort::~SimSerialPort() = default;

bool SimSerialPort::write(std::string_view bytes)
{
    if (!open_ || lost_)
        return false;
    const std::int64_t now = clock_.nowMs();
    writes_.push_back({now, std::string(bytes)});
    if (onWrite_)
        onWrite_(bytes);
    radio_.receive(bytes, static_cast<double>(now));
    return true;
}

std::string SimSerialPort::readAvailable()
{
    if (!open_ || lost_)
        return {};
    return radio_.deliver(static_cast<double>(clock_.nowMs()));
}

std::string SimSerialPort::wire() const
{
    std::string all;
    for (const Write& w : writes_)
        all += w.bytes;
    return all;
}

}  // namespace ravtune::radiolink
