#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravtune::interchange {

// One entry of the log file, as the log window writes it.
struct LogEntry {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    std::string mode;        // "LSB", "USB", "CW", "FM", "AM", "FSK", "CWN"; "CW-R", "FSK-R"
    long long hz = 0;        // the frequency field, kHz with two decimals, in Hz
    std::string band;        // the log's band label, empty outside every band
    std::string comment;
};

// Reads one line of the log (without its line end); nullopt with the reason when it is
// not an entry: date "Y-MM-DD", five blanks, "HH:MM", tab, mode, tab, frequency in kHz,
// tab, band label (or a lone tab), tab, comment.
std::optional<LogEntry> parseLogEntry(std::string_view line, std::string* why);

// ADIF's band of a frequency ("20m"), empty when it lies in none of ADIF's bands.
std::string adifBand(long long hz);

// A word at the start of the comment shaped like a callsign ("DL1ABC", "VP2E/P",
// "9A1A"), upper-cased; empty when the comment does not begin with one.
std::string leadingCallsign(std::string_view comment);

struct AdifExport {
    std::string text;                   // the ADIF file
    std::vector<std::string> skipped;   // one line per log line left out, with the reason
    std::vector<std::string> changed;   // one line per log line written with a change, with what changed
    int records = 0;
};

// The log as ADIF 3.1 (.adi): a header with ADIF_VER, PROGRAMID, PROGRAMVERSION and
// CREATED_TIMESTAMP ("YYYYMMDD HHMMSS", UTC), then one record per entry. Lines that
// are not entries, or whose date or frequency ADIF cannot hold, are left out and named
// in `skipped`; an entry whose mode is none of the radios' is written without MODE,
// and a comment's characters outside ASCII as '?', each named in `changed`.
AdifExport exportAdif(std::string_view logText, std::string_view programVersion, std::string_view createdTimestamp);

// "YYYYMMDD HHMMSS" of now in UTC, or of $SOURCE_DATE_EPOCH when that is set.
std::string adifTimestampNow();

}  // namespace ravtune::interchange
