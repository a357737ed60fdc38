#pragma once

#include "windows/log_line.h"
#include "windows/utc_clock.h"

#include <functional>
#include <optional>
#include <string>

namespace ravtune::radiolink {
class RadioLink;
}

namespace ravtune::windows {

// What the band lookup says about the logged frequency: its label and, for a band
// that sets its own mode, that mode digit ('\0' keeps the status reply's mode).
// Built from a plain label, so a callback may simply return std::string.
struct LogBand {
    LogBand(std::string bandLabel, char bandModeDigit = '\0') : label(std::move(bandLabel)), modeDigit(bandModeDigit) {}
    LogBand(const char* bandLabel) : label(bandLabel) {}
    std::string label;
    char modeDigit = '\0';
};

struct LogEntryRequest {
    radiolink::RadioLink& link;
    int rttyOffsetHz = 0;
    UtcClock utc;
    // Gets the status reply after the FSK correction; the frame updates the tuning
    // window's active source from it and runs the band lookup.
    std::function<LogBand(const std::string& correctedStatusReply)> bandFor;
    // Asks for the comment ("Log Entry"); nullopt when the user cancels.
    std::function<std::optional<std::string>()> askComment;
    std::string logPath = kLogFileName;
    bool reversedModeNames = false;  // the radio's row names 7 and 9 "CW-R" and "FSK-R"
};

struct LogEntryResult {
    enum class Status { Written, Cancelled, NoReply, WriteFailed };
    Status status = Status::Cancelled;
    std::string line;            // the line appended (without CR LF), when Written
    std::string correctedReply;  // the status reply the entry was made from
    std::string error;           // for NoReply and WriteFailed: a message to show
};

// Log "&Enter": takes the UTC time, reads the status reply ("IF;", count 4, wait
// 165), corrects an FSK frequency by the RTTY offset, asks for the band and the
// comment, and appends the line to the log file. Nothing is written when the radio
// gives no status reply or the user cancels.
LogEntryResult makeLogEntry(const LogEntryRequest& request);

// The same in two steps, for a read that runs elsewhere (an operation of the radio
// session): the status read, then the rest from its reply and the UTC time taken before
// it (the request's link is not used).
std::string readLogStatus(radiolink::RadioLink& link);
LogEntryResult completeLogEntry(const LogEntryRequest& request, const radiolink::LocalDateTime& utc,
                                const std::string& reply);

}  // namespace ravtune::windows
