#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace ravtune::radiosim {

// Writes what the radio receives to a file, one command a line (up to and including
// its ";", NUL padding left out), flushed at once so a watching test sees it.
class WireLog {
public:
    explicit WireLog(const std::string& path) : out_(path, std::ios::trunc) {}
    bool ok() const { return static_cast<bool>(out_); }
    void add(std::string_view bytes)
    {
        for (char c : bytes) {
            if (c == '\0')
                continue;
            pending_ += c;
            if (c == ';') {
                out_ << pending_ << '\n';
                pending_.clear();
            }
        }
        out_.flush();
    }

private:
    std::ofstream out_;
    std::string pending_;
};

}  // namespace ravtune::radiosim
