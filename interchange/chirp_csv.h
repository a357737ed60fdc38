#pragma once

#include "memories/channel_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravtune::interchange {

// CHIRP's generic CSV column header, in the order CHIRP writes it, and the column we
// add for what CHIRP has no column for. CHIRP skips columns it does not know.
extern const std::vector<std::string> kChirpColumns;
inline constexpr const char* kRavtuneColumn = "Ravtune";

// Frequencies a row from elsewhere may carry: the radios tune 30 kHz to 30 MHz.
inline constexpr long long kLowestHz = 30'000, kHighestHz = 30'000'000;

// CSV mode name of a mode digit: Hamlib's name from the model table ("1" LSB ... "6" RTTY,
// "7" CWR, "9" RTTYR) or "Auto" for "0",
// or empty for a digit that has none.
std::string csvModeName(std::string_view modeDigit);
// Mode digit of a CSV mode name, without regard to case (FSK and FSKR as RTTY and
// RTTYR); nullopt for a mode the radios lack.
std::optional<std::string> modeDigitFromCsv(std::string_view name);

// The memory set as CHIRP generic CSV, in UTF-8 (a comment byte 0xE9 is "é"). A set
// of the usual shape (channels 00-99 in order) gives one row per channel that is not
// blank, Location = channel number; any other list gives every record in file order,
// which the last column's name says ("Ravtune in file order: limit 100 delta 0"). The
// header is always the first line, as CHIRP's reader wants it.
// The record's flag (the channel's scan lockout) is CHIRP's Skip column: "1" is "S",
// "0" is empty. The Ravtune column keeps, percent-encoded, what the other columns
// cannot give back byte for byte: a flag other than 0 or 1, a reserved character
// other than "0", a second mode that is not the mode of a split channel (or "0"),
// and any channel, frequency, mode or comment text the visible form would change.
std::string exportChirpCsv(const memories::ChannelList& list);

struct CsvImport {
    std::optional<memories::ChannelList> list;  // nullopt when the text is not a CHIRP CSV
    std::string error;                          // why not, with the line
    std::vector<std::string> skipped;           // one line per row left out, with the reason
    bool noRowTaken = false;                    // it has rows, and every one was left out
};

// Reads CHIRP generic CSV. Rows land on the channel their Location names in a blank
// memory set; rows that do not fit the radios, or have fewer fields than the header,
// are left out and named in `skipped`. A file with rows of which none could be taken
// is refused (noRowTaken). The file is UTF-8, else read as Windows-1252, and the comment
// one byte a character: "é" is stored as 0xE9, a character Latin-1 lacks as '?', and
// the record's 50 bytes are 50 characters.
// A row whose Ravtune column is not empty came from a memory set and keeps what the
// set held, even a frequency the radios do not tune.
CsvImport importChirpCsv(std::string_view text);

// Percent-encoding of the Ravtune column: bytes outside '!'..'~' and % ; = , " so the
// column is plain ASCII that never needs quoting.
std::string percentEncode(std::string_view bytes);
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace ravtune::interchange
