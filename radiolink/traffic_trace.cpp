/*
 * Formats link traffic as timestamped text lines and, as a LinkObserver, writes them to an
 * optional file and an optional live sink. Times are measured from when the trace was constructed,
 * so the first line reads near 0.000. Each write, read or dropped reply becomes one line; an empty
 * run of bytes makes none.
 */
#include "radiolink/traffic_trace.h"

#include <cerrno>
#include <cstring>

namespace ravtune::radiolink {

namespace {

std::string head(std::int64_t msSinceStart, const char* kind)
{
    char text[48];
    // A clock reading before the start is shown as 0.000; 12345 ms prints "12.345".
    const std::int64_t ms = msSinceStart < 0 ? 0 : msSinceStart;
    std::snprintf(text, sizeof text, "%lld.%03lld %s ", static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000), kind);
    return text;
}

void appendBytes(std::string& line, std::string_view bytes)
{
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f) {
            line += ch;
        } else {
            char hex[5];
            // Four characters and the NUL fill hex[5] exactly, so a NUL byte prints as \x00.
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            line += hex;
        }
    }
}

}  // namespace

std::string traceLine(std::int64_t msSinceStart, bool sent, std::string_view bytes)
{
    std::string line = head(msSinceStart, sent ? "TX" : "RX");
    appendBytes(line, bytes);
    return line;
}

std::string dropLine(std::int64_t msSinceStart, std::string_view command, std::string_view bytes)
{
    std::string line = head(msSinceStart, "DROP");
    appendBytes(line, bytes);
    line += " (asking ";
    const std::size_t end = command.find(';');
    // A command "IF;" sent with its trailing NUL is shown as "IF;"; one with no ";" is shown
    // whole.
    appendBytes(line, end == std::string_view::npos ? command : command.substr(0, end + 1));
    line += ")";
    return line;
}

TrafficTrace::TrafficTrace(Clock& clock) : clock_(clock), startMs_(clock.nowMs()) {}

TrafficTrace::~TrafficTrace()
{
    if (file_)
        std::fclose(file_);
}

bool TrafficTrace::openFile(const std::string& path, std::string* error)
{
    // The new file is opened before the old one is closed, so a failed open leaves tracing to the
    // old file as it was; "w" empties an existing file.
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        if (error)
            *error = path + ": " + std::strerror(errno);
        return false;
    }
    if (file_)
        std::fclose(file_);
    file_ = f;
    return true;
}

void TrafficTrace::add(bool sent, std::string_view bytes)
{
    if (!bytes.empty())
        put(traceLine(clock_.nowMs() - startMs_, sent, bytes));
}

void TrafficTrace::bytesDropped(std::string_view command, std::string_view bytes)
{
    if (!bytes.empty())
        put(dropLine(clock_.nowMs() - startMs_, command, bytes));
}

void TrafficTrace::put(const std::string& line)
{
    if (file_) {
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        // Flushed per line so the file holds every line written, even if the program stops without
        // closing it.
        std::fflush(file_);
    }
    if (sink_)
        sink_(line);
}

}  // namespace ravtune::radiolink
