/*
 * Builds one log entry from the radio's status reply. makeLogEntry takes the UTC time first, then
 * reads "IF;" and passes both to completeLogEntry. completeLogEntry checks the reply, applies the
 * FSK correction, asks the callbacks for band and comment, and appends the line. A radio session
 * that reads elsewhere calls readLogStatus and then completeLogEntry in the same order.
 */
#include "windows/log_entry.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/status_reply.h"

namespace ravtune::windows {

LogEntryResult makeLogEntry(const LogEntryRequest& request)
{
    // The time is taken before the status read, so the entry carries the moment of the command,
    // not the end of the 165 wait.
    const radiolink::LocalDateTime utc = request.utc.now();
    return completeLogEntry(request, utc, readLogStatus(request.link));
}

std::string readLogStatus(radiolink::RadioLink& link)
{
    return link.ask("IF;", 4, 165);
}

LogEntryResult completeLogEntry(const LogEntryRequest& request, const radiolink::LocalDateTime& utc,
                                const std::string& reply)
{
    using Status = LogEntryResult::Status;
    LogEntryResult result;
    // Without the frequency and mode fields there is nothing worth logging.
    if (reply.size() < 30 || !reply.starts_with("IF")) {
        result.status = Status::NoReply;
        result.error = "The radio did not answer; nothing was logged.";
        return result;
    }
    result.correctedReply = radiolink::applyFskCorrection(reply, request.rttyOffsetHz);

    // Without a lookup callback the label is "Wideband", which logBandField writes as a lone tab.
    const LogBand band = request.bandFor ? request.bandFor(result.correctedReply) : LogBand("Wideband");
    const char mode = band.modeDigit != '\0' ? band.modeDigit : radiolink::status::modeDigit(result.correctedReply);
    const long long hz = toNumber(radiolink::status::frequencyText(result.correctedReply));

    // With no askComment the comment is empty; only nullopt from the callback cancels.
    const std::optional<std::string> comment = request.askComment ? request.askComment() : std::string();
    if (!comment) {
        result.status = Status::Cancelled;
        return result;
    }
    const std::string line = logLine(utc, mode, hz, band.label, *comment, request.reversedModeNames);
    if (!appendLogLine(request.logPath, line, &result.error)) {
        result.status = Status::WriteFailed;
        return result;
    }
    result.status = Status::Written;
    result.line = line;
    return result;
}

}  // namespace ravtune::windows
