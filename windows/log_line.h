#pragma once

#include "radiolink/clock.h"

#include <string>
#include <string_view>
#include <vector>

namespace ravtune::windows {

inline constexpr const char* kLogFileName = "RAVTUNE.LOG";
inline constexpr std::size_t kLogCommentRoom = 50;
inline constexpr std::size_t kLogBandRoom = 15;

// "LSB", "USB", "CW", "FM", "AM", "FSK", "CWN" for the mode digits 1-7, "???" otherwise;
// with reversedNames (a later radio's row), "CW-R" for 7 and "FSK-R" for 9.
std::string logModeName(char modeDigit, bool reversedNames = false);
// Hz as kHz with two decimals, right-aligned in 8: "14250.00", " 7050.00".
std::string logFrequencyText(long long hz);
// The band field: the label cut to 15 characters, or a lone tab for the label
// "Wideband" that the band lookup gives outside every band.
std::string logBandField(std::string_view label);

// One log line without its line end:
// date, five blanks, time, tab, mode, tab, frequency, tab, band, tab, comment.
//   1992-03-05     14:07<TAB>USB<TAB>14250.00<TAB>20 Metre Ham<TAB>comment text
std::string logLine(const radiolink::LocalDateTime& utc, char modeDigit, long long frequencyHz,
                    std::string_view bandLabel, std::string_view comment, bool reversedNames = false);

// Appends line + CR LF to the log, creating the file when it is missing. On failure
// returns false with a message naming the file.
bool appendLogLine(const std::string& path, std::string_view line, std::string* error);

// The log is text of the ANSI era, one byte a character (Latin-1), as the memory files'
// comments are: the window and the comment box read and write it so, and whatever bytes an
// older log or a band label holds come back unchanged.
// The first `room` characters of log text.
std::string cutCharacters(std::string_view text, std::size_t room);

// Lines of the log as the log window shows them: the first line up to 12000
// characters, every further line up to 120 (the rest of a longer line is dropped).
// CR LF and bare LF both end a line; the file's final line end adds no empty line.
struct LogText {
    std::vector<std::string> lines;
    bool linesCut = false;  // some line was longer than the window keeps
};
LogText logTextFromFile(std::string_view data);
// The file the log window saves: each line cut to 140 characters and ended by CR LF.
std::string logFileFromLines(const std::vector<std::string>& lines);

// Reads the whole log. A missing file reads as empty; other failures return false
// with a message naming the file.
bool readLogFile(const std::string& path, std::string* data, std::string* error);

}  // namespace ravtune::windows
