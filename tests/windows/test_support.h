#pragma once

// Small fixtures shared by the window tests: the stand-in radio on an in-process
// port in virtual time, and a scratch directory.
#include "radiolink/radio_link.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/radio.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sim_radio.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ravtune::wintest {

using SimRadio = testsupport::SimRadio;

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
