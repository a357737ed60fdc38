#pragma once

#include "radiolink/line_speed.h"
#include "radiolink/serial_port.h"

#include <memory>
#include <string>

class QSerialPort;

namespace ravtune::radiolink {

// Why a port could not be opened, as a short sentence for the second line of the box.
struct OpenError {
    std::string reason;
};

// A real serial device driven by QSerialPort without an event loop: writes go to the
// device at once, reads collect what the driver has received.
class QtSerialPort final : public SerialPort {
public:
    ~QtSerialPort() override;
    // Opens the device at the speed given (4800 baud, 8N2 unless told), 8 data bits, no
    // parity, the speed's stop bits, with or without RTS/CTS.
    static std::unique_ptr<QtSerialPort> open(const std::string& device, OpenError* error, LineSpeed speed = {});

    bool write(std::string_view bytes) override;
    std::string readAvailable() override;
    void clearErrors() override;
    void close() override;
    bool isOpen() const override;
    bool lost() const override { return lost_; }
    void waitForBytes(Clock& clock, int timeoutMs) override;

private:
    QtSerialPort();
    std::unique_ptr<QSerialPort> port_;
    bool lost_ = false;
};

}  // namespace ravtune::radiolink
