// The log file (RAVTUNE.LOG) as the log window reads it, and log lines made from typed
// comments: lines keep their first bytes (one a character) within their room, what the
// window saves reads back the same, and a comment never splits its log entry.

#include "fuzz/fuzz_check.h"
#include "windows/log_line.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace ravtune::windows;

std::size_t characters(std::string_view text)
{
    return text.size();
}

void checkCut(std::string_view text, std::size_t room)
{
    const std::string kept = cutCharacters(text, room);
    FUZZ_CHECK(text.substr(0, kept.size()) == kept);
    FUZZ_CHECK(characters(kept) == std::min(room, text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkCut(bytes, 0);
    checkCut(bytes, 15);
    checkCut(bytes, 120);

    const LogText text = logTextFromFile(bytes);
    bool cut = false;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i];
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        FUZZ_CHECK(characters(line) <= (i == 0 ? 12000u : 120u));
        cut = cut || characters(line) >= (i == 0 ? 12000u : 120u);
    }
    if (text.linesCut)
        FUZZ_CHECK(cut);

    // Saved and read again, the window shows the same lines (none is above 120 characters
    // after the first, and the first is cut to 140 by the save).
    const LogText again = logTextFromFile(logFileFromLines(text.lines));
    FUZZ_CHECK(again.lines.size() == text.lines.size());
    for (std::size_t i = 0; i < text.lines.size(); ++i)
        FUZZ_CHECK(again.lines[i] == cutCharacters(text.lines[i], 140));

    // A typed comment and a band label make one line of the log, whatever they hold.
    const ravtune::radiolink::LocalDateTime utc{1992, 3, 5, 14, 7, 0};
    const std::string line = logLine(utc, '2', 14'250'000, "20 Metre Ham", bytes);
    FUZZ_CHECK(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
    FUZZ_CHECK(logTextFromFile(line + "\r\n").lines.size() == 1);
    const std::string labelled = logLine(utc, '2', 14'250'000, cutCharacters(bytes, kLogBandRoom), "x");
    FUZZ_CHECK(labelled.find('\n') == std::string::npos);
    return 0;
}
