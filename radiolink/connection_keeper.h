#pragma once

#include "radiolink/radio_link.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ravtune::radiolink {

// Whether the radio can be reached, and the way back when it cannot.
enum class LinkState {
    Answering,     // the radio answers (or nothing has shown otherwise yet)
    NotAnswering,  // three exchanges in a row went unanswered: "ID;" every 2 s
    PortGone,      // the device went away or never opened: reopened by name every 2 s
};

// Keeps the link alive without a restart. It watches the link's exchanges; the owner
// calls tick() from a timer (due() says when), and tick() does at most one reopen and
// one "ID;" probe, so retrying never holds the caller for more than one exchange.
class ConnectionKeeper final : public LinkObserver {
public:
    static constexpr int kRetryMs = 2000;
    static constexpr int kUnansweredLimit = 3;
    // Opens the device again; null (with a reason) when it is not there.
    using PortOpener = std::function<std::unique_ptr<SerialPort>(const std::string& device, std::string* reason)>;

    // device: what is reopened (the /dev/serial/by-id link itself when that was the
    // name given, so a replugged adapter is found behind it); empty when nothing can be.
    ConnectionKeeper(RadioLink& link, std::string device, PortOpener opener);
    ~ConnectionKeeper() override;
    ConnectionKeeper(const ConnectionKeeper&) = delete;
    ConnectionKeeper& operator=(const ConnectionKeeper&) = delete;

    // The state to start from: after a failed open PortGone, after a silent probe NotAnswering.
    void start(LinkState state);
    // The link's lost handler: the port is closed at the next tick, not inside the
    // exchange that found it gone.
    void portLost();
    // Milliseconds until tick() has something to do; nullopt while the radio answers
    // and nothing is pending.
    std::optional<std::int64_t> due() const;
    // Does what is due: drops a lost port, tries the device once, probes once. The
    // radio's model code when it has just answered again, so the owner can poll it.
    std::optional<int> tick();

    LinkState state() const { return state_; }
    const std::string& device() const { return device_; }
    // For the frame's title: empty while answering, else "no radio on /dev/ttyUSB0"
    // or "/dev/ttyUSB0 is gone".
    std::string describe() const;
    // Called whenever state() changes.
    void setStateHandler(std::function<void()> handler) { stateHandler_ = std::move(handler); }

    void exchangeEnded(std::string_view command, bool heard) override;

private:
    void enter(LinkState state, std::int64_t nextTryMs);

    RadioLink& link_;
    std::string device_;
    PortOpener opener_;
    LinkState state_ = LinkState::Answering;
    int unanswered_ = 0;
    bool lostPending_ = false;
    bool probing_ = false;
    std::int64_t nextTryMs_ = 0;
    std::function<void()> stateHandler_;
};

}  // namespace ravtune::radiolink
