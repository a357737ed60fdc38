#include "windows/log_line.h"

#include "common/decimal.h"
#include "radiolink/mode_names.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace ravtune::windows {

std::string logModeName(char modeDigit, bool reversedNames)
{
    const radiolink::ModeSpelling* m = radiolink::modeSpelling(modeDigit, reversedNames);
    return m && !m->name.empty() ? std::string(m->name) : std::string("???");
}

std::string logFrequencyText(long long hz)
{
    // Hundredths of a kHz, rounded half away from zero as a two-decimal print would.
    const bool negative = hz < 0;
    const long long magnitude = negative ? -hz : hz;
    const long long hundredths = (magnitude + 5) / 10;
    std::string text = std::to_string(hundredths / 100) + "." + zeroPadded(hundredths % 100, 2);
    if (negative)
        text.insert(0, 1, '-');
    if (text.size() < 8)
        text.insert(0, 8 - text.size(), ' ');
    return text;
}

std::string logBandField(std::string_view label)
{
    // Only the lookup's own label means "no band": a user band called "WWV" keeps its name.
    if (label == "Wideband")
        return "\t";
    return cutCharacters(label, kLogBandRoom);
}

std::string logLine(const radiolink::LocalDateTime& utc, char modeDigit, long long frequencyHz,
                    std::string_view bandLabel, std::string_view comment, bool reversedNames)
{
    std::string line = std::to_string(utc.year) + "-" + zeroPadded(utc.month, 2) + "-" + zeroPadded(utc.day, 2);
    line += "     ";
    line += zeroPadded(utc.hour, 2) + ":" + zeroPadded(utc.minute, 2);
    line += "\t" + logModeName(modeDigit, reversedNames);
    line += "\t" + logFrequencyText(frequencyHz);
    line += "\t" + logBandField(bandLabel);
    line += "\t" + cutCharacters(comment, kLogCommentRoom);
    // A line end inside the comment, or inside a band label taken from a memory
    // channel's comment, would split the entry in two.
    for (char& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return line;
}

bool appendLogLine(const std::string& path, std::string_view line, std::string* error)
{
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        if (error)
            *error = "Cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    // Where the log ended: a write that fails part way (disk full) is cut back to it,
    // so no torn line is left for the next entry to run into.
    std::fseek(f, 0, SEEK_END);
    const long before = std::ftell(f);
    const std::string data = std::string(line) + "\r\n";
    errno = 0;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    const int writeErrno = errno;
    ok = (std::fclose(f) == 0) && ok;
    const int closeErrno = errno;
    if (!ok && before >= 0)
        (void)::truncate(path.c_str(), static_cast<off_t>(before));
    if (!ok && error)
        *error = "Cannot write \"" + path + "\": " + std::strerror(writeErrno ? writeErrno : closeErrno);
    return ok;
}

std::string cutCharacters(std::string_view text, std::size_t room)
{
    return std::string(text.substr(0, room));
}

LogText logTextFromFile(std::string_view data)
{
    LogText out;
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find('\n', pos);
        if (end == std::string_view::npos)
            end = data.size();
        std::string_view line = data.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos = end + 1;
        const std::size_t room = out.lines.empty() ? 12000 : 120;
        std::string kept = cutCharacters(line, room);
        out.linesCut = out.linesCut || kept.size() < line.size();
        out.lines.push_back(std::move(kept));
    }
    return out;
}

std::string logFileFromLines(const std::vector<std::string>& lines)
{
    std::string data;
    for (const std::string& line : lines) {
        data += cutCharacters(line, 140);
        data += "\r\n";
    }
    return data;
}

bool readLogFile(const std::string& path, std::string* data, std::string* error)
{
    data->clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT)
            return true;  // no log yet: the first entry or save creates it
        if (error)
            *error = "Cannot read \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    char buffer[8192];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        data->append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        data->clear();
        if (error)
            *error = "Cannot read \"" + path + "\".";
        return false;
    }
    return true;
}

}  // namespace ravtune::windows
