#pragma once

#include "wait_meter.h"

#include "radiolink/serial_port.h"

#include <memory>

namespace ravtune::bench {

// Passes everything to the real port and counts the bytes each way, for the
// wire-time limit of a run; its waits for bytes are metered.
class CountingPort final : public radiolink::SerialPort {
public:
    CountingPort(std::unique_ptr<radiolink::SerialPort> port, WaitMeter& meter) : port_(std::move(port)), meter_(meter) {}

    bool write(std::string_view bytes) override
    {
        written += bytes.size();
        return port_->write(bytes);
    }
    std::string readAvailable() override
    {
        std::string got = port_->readAvailable();
        read += got.size();
        return got;
    }
    void clearErrors() override { port_->clearErrors(); }
    void close() override { port_->close(); }
    bool isOpen() const override { return port_->isOpen(); }
    bool lost() const override { return port_->lost(); }
    void waitForBytes(radiolink::Clock& clock, int timeoutMs) override
    {
        meter_.enter();
        port_->waitForBytes(clock, timeoutMs);
        meter_.leave();
    }

    void reset() { written = read = 0; }
    std::size_t written = 0;
    std::size_t read = 0;

private:
    std::unique_ptr<radiolink::SerialPort> port_;
    WaitMeter& meter_;
};

}  // namespace ravtune::bench
