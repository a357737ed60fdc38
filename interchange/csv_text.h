#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravtune::interchange {

// One record of a CSV file and the line it starts on (1-based), for messages.
struct CsvRecord {
    std::vector<std::string> fields;
    int line = 0;
};

// Splits CSV text as Python's csv module reads it (CHIRP's reader): comma separated,
// fields optionally in double quotes with "" for a quote, line breaks allowed inside
// quotes, CR LF or LF ending a record. Lines that are empty give no record. On a quote
// left open, or a stray character after a closing quote, returns nullopt and puts the
// line and the reason in *error.
std::optional<std::vector<CsvRecord>> parseCsv(std::string_view text, std::string* error);

// One record as Python's csv writer writes it: a field is quoted only when it holds a
// comma, a quote or a line break (quotes doubled), and the line ends with CR LF.
std::string csvLine(const std::vector<std::string>& fields);

// True when the bytes are well-formed UTF-8 (no overlong forms or surrogates).
bool isUtf8(std::string_view bytes);

// The program's own texts are one byte a character (Latin-1); CSV files are UTF-8.
// bytesFromUtf8 takes well-formed UTF-8 and gives each character as its byte, a
// character Latin-1 lacks as '?'; utf8FromBytes gives each byte as its character.
std::string bytesFromUtf8(std::string_view utf8);
std::string utf8FromBytes(std::string_view bytes);
// Text in Windows-1252 (what a Windows spreadsheet saves when it does not save UTF-8) as
// UTF-8: 0x80-0x9F as that code page's characters (0x80 the euro sign), the five bytes
// it leaves undefined as U+FFFD, the rest as Latin-1.
std::string utf8FromWindows1252(std::string_view bytes);

}  // namespace ravtune::interchange
