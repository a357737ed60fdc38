#pragma once

// Small fixtures shared by the window tests: the stand-in radio on an in-process
// port in virtual time, and a scratch directory.
#include "radiolink/radio_link.h"
#include "radiolink/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/radio.h"
#include "tests/support/scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ravtune::wintest {

struct SimRadio {
    radiolink::VirtualClock clock;
    radiolink::SimSerialPort* sim = nullptr;
    std::unique_ptr<radiolink::RadioLink> link;

    explicit SimRadio(int modelCode)
    {
        auto port = std::make_unique<radiolink::SimSerialPort>(radiosim::Options{.modelCode = modelCode}, clock);
        sim = port.get();
        link = std::make_unique<radiolink::RadioLink>(std::move(port), clock);
    }
    radiosim::RadioState& state() { return sim->radio().radio().state(); }
    // The exact bytes of every write, in order.
    std::vector<std::string> writes() const
    {
        std::vector<std::string> out;
        for (const auto& w : sim->writes())
            out.push_back(w.bytes);
        return out;
    }
};

using TempDir = ravtune::testsupport::ScratchDir;

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::string& path, const std::string& data)
{
    std::ofstream(path, std::ios::binary) << data;
}

}  // namespace ravtune::wintest
