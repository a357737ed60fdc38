#pragma once

#include "radiolink/radio_link.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/radio.h"

#include <memory>
#include <string>
#include <vector>

namespace ravtune::testsupport {

// A stand-in radio of one model behind a link, in this process and in virtual time.
struct SimRadio {
    explicit SimRadio(int modelCode)
    {
        auto port = std::make_unique<radiosim::SimSerialPort>(radiosim::Options{.modelCode = modelCode}, clock);
        sim = port.get();
        link = std::make_unique<radiolink::RadioLink>(std::move(port), clock);
    }
    radiosim::RadioState& state() { return sim->radio().radio().state(); }
    radiosim::RadioState& radio() { return state(); }
    // Every write on the wire, exact bytes, in order.
    std::vector<std::string> writes() const
    {
        std::vector<std::string> out;
        for (const auto& w : sim->writes())
            out.push_back(w.bytes);
        return out;
    }
    // The writes that begin with a prefix (case as written).
    std::vector<std::string> writesStarting(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& w : sim->writes()) {
            if (w.bytes.rfind(prefix, 0) == 0)
                out.push_back(w.bytes);
        }
        return out;
    }
    // Forgets the writes and the clock's sleeps so far.
    void clear()
    {
        sim->clearWrites();
        clock.clearSleeps();
    }

    radiolink::VirtualClock clock;
    radiosim::SimSerialPort* sim = nullptr;
    std::unique_ptr<radiolink::RadioLink> link;
};

}  // namespace ravtune::testsupport
