#pragma once

#include "radiolink/radio_link.h"
#include "radiolink/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/radio.h"

#include <memory>
#include <string>
#include <vector>

// A stand-in radio of one model behind a link, in virtual time.
struct SimRadio {
    explicit SimRadio(int modelCode)
    {
        auto port = std::make_unique<ravtune::radiolink::SimSerialPort>(
            ravtune::radiosim::Options{.modelCode = modelCode}, clock);
        sim = port.get();
        link = std::make_unique<ravtune::radiolink::RadioLink>(std::move(port), clock);
    }
    ravtune::radiosim::RadioState& state() { return sim->radio().radio().state(); }
    // Every write on the wire, exact bytes.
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

    ravtune::radiolink::VirtualClock clock;
    ravtune::radiolink::SimSerialPort* sim = nullptr;
    std::unique_ptr<ravtune::radiolink::RadioLink> link;
};
