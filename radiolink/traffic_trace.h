#pragma once

#include "radiolink/clock.h"
#include "radiolink/radio_link.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace ravtune::radiolink {

// One line of the traffic trace: seconds since the start with three decimals, "TX" or
// "RX", and the bytes with printable ASCII as it is and every other byte as \xhh:
// "12.345 TX IF;\x00".
std::string traceLine(std::int64_t msSinceStart, bool sent, std::string_view bytes);
// The line for bytes a query dropped, after they were traced as read: "12.345 DROP
// ID005; (asking IF;)", the query as far as its ";".
std::string dropLine(std::int64_t msSinceStart, std::string_view command, std::string_view bytes);

// Writes every write and every read of the link as a trace line, to a file and to a
// live sink (the traffic window).
class TrafficTrace final : public LinkObserver {
public:
    explicit TrafficTrace(Clock& clock);
    ~TrafficTrace() override;
    TrafficTrace(const TrafficTrace&) = delete;
    TrafficTrace& operator=(const TrafficTrace&) = delete;

    // Lines go to path from now on, each flushed at once. False with the reason when
    // the file cannot be created.
    bool openFile(const std::string& path, std::string* error);
    void setSink(std::function<void(const std::string& line)> sink) { sink_ = std::move(sink); }

    void bytesWritten(std::string_view bytes) override { add(true, bytes); }
    void bytesRead(std::string_view bytes) override { add(false, bytes); }
    void bytesDropped(std::string_view command, std::string_view bytes) override;

private:
    void add(bool sent, std::string_view bytes);
    void put(const std::string& line);

    Clock& clock_;
    std::int64_t startMs_;
    std::FILE* file_ = nullptr;
    std::function<void(const std::string&)> sink_;
};

}  // namespace ravtune::radiolink
