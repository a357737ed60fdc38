#pragma once

// Serves a TimedRadio on a pseudo-terminal in real time, so that programs which open
// a serial device (the program itself, rigctl) can talk to the stand-in radio.

#include "radiosim/timed_radio.h"

#include <csignal>
#include <functional>
#include <string>
#include <string_view>

namespace ravtune::radiosim {

class PtyServer {
public:
    explicit PtyServer(TimedRadio& radio) : radio_(radio) {}
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal (a new one, when it had one); false with `error` set
    // when that fails.
    bool open(std::string& error);
    // Closes the pseudo-terminal, as an adapter pulled out: its client sees a hang-up,
    // and what the radio sends goes nowhere until open() makes a new one.
    void unplug();
    bool isOpen() const { return master_ >= 0; }
    // The device clients open, e.g. /dev/pts/3.
    const std::string& devicePath() const { return path_; }
    // Called with every chunk of bytes the client writes, before the radio sees it.
    void setReceiveObserver(std::function<void(std::string_view)> observer) { observer_ = std::move(observer); }
    // While serving, each line read from `fd` (standard input) goes to `handler` with the
    // time on the radio's clock; at the end of its input the fd is left alone.
    void setControl(int fd, std::function<void(std::string_view line, double nowMs)> handler)
    {
        controlFd_ = fd;
        control_ = std::move(handler);
    }
    // Serves until `stop` becomes non-zero (set from a signal handler; the signals
    // in `stopSignals` are blocked outside the wait so none is lost). False on an I/O error.
    bool serve(const volatile std::sig_atomic_t& stop, const sigset_t& stopSignals, std::string& error);

private:
    TimedRadio& radio_;
    int master_ = -1;
    int slave_ = -1;  // held open so the master never sees a hang-up between clients
    std::string path_;
    std::function<void(std::string_view)> observer_;
    int controlFd_ = -1;
    std::function<void(std::string_view, double)> control_;
    std::string controlLine_;

    bool readControl(double nowMs);
};

}  // namespace ravtune::radiosim
