#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ravtune::app {

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<int> simulatedModel;
    std::string portDevice;  // --port DEVICE: this device for this run, whatever the profile names
    std::string tracePath;   // --trace FILE: every byte to and from the radio, one line each
    std::optional<int> rigctldPort;  // --rigctld-port N: share the radio on port N for this run
    std::vector<std::string> memorySets;  // files named on the command line, opened once started
    std::string error;  // non-empty when the arguments are wrong
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace ravtune::app
