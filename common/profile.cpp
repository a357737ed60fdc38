/*
 * Keeps an INI-style profile as a list of lines, each with its raw text and, for section and key
 * lines, the parsed parts, so saving writes comments and unknown lines back unchanged. The
 * constructor and reload read the file and parse it; fromText parses given text. find, readString,
 * setString and writeString match section and key without regard to case, the first matching line
 * winning; setString edits or inserts lines, text joins them with CRLF, and save writes through
 * writeFileAtomically. profileDirectory picks a directory from the environment, and
 * findProfileFile looks at the name as given, then PATH, then that directory.
 */
#include "common/profile.h"

#include "common/atomic_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace ravtune {

namespace {

bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast to unsigned char keeps tolower defined for bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // A trailing '\r' is trimmed as well, for CRLF lines.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool isFile(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

Profile::Profile(std::string path) : path_(std::move(path))
{
    reload();
}

Profile Profile::fromText(std::string_view text, std::string path)
{
    Profile p;
    p.path_ = std::move(path);
    p.parse(text);
    return p;
}

bool Profile::exists() const
{
    return !path_.empty() && isFile(path_);
}

void Profile::reload()
{
    lines_.clear();
    // With no path or an unreadable file the profile is left empty rather than failing; clearing
    // first also drops any unsaved edits.
    if (path_.empty())
        return;
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return;
    std::ostringstream ss;
    ss << in.rdbuf();
    parse(ss.str());
}

void Profile::parse(std::string_view text)
{
    lines_.clear();
    std::string current;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        // CRLF and LF files parse alike; text writes CRLF back.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        pos = end + 1;

        Line line;
        line.raw = std::string(raw);
        const std::string_view t = trim(raw);
        // A '[' with no ']' takes the rest of the line as the name: "[radio" gives section
        // "radio".
        if (!t.empty() && t.front() == '[') {
            const std::size_t close = t.find(']');
            line.kind = Line::Section;
            line.section = std::string(trim(t.substr(1, close == std::string_view::npos ? t.size() - 1 : close - 1)));
            current = line.section;
        } else if (!t.empty() && t.front() != ';' && t.find('=') != std::string_view::npos) {
            const std::size_t eq = t.find('=');
            line.kind = Line::Key;
            line.section = current;
            line.key = std::string(trim(t.substr(0, eq)));
            std::string_view v = trim(t.substr(eq + 1));
            // One matching pair of outer quotes is stripped, so "COM1" in double quotes reads as
            // COM1, while a lone quote stays part of the value.
            if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
                v = v.substr(1, v.size() - 2);
            line.value = std::string(v);
        }
        lines_.push_back(std::move(line));
    }
}

std::optional<std::string> Profile::find(std::string_view section, std::string_view key) const
{
    for (const Line& l : lines_) {
        // The first matching line wins, so a duplicate key further down is never read.
        if (l.kind == Line::Key && sameText(l.section, section) && sameText(l.key, key))
            return l.value;
    }
    return std::nullopt;
}

std::string Profile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue, std::size_t room) const
{
    const std::optional<std::string> v = find(section, key);
    const std::string_view value = v ? std::string_view(*v) : defaultValue;
    // room cuts the found or default value: room 4 turns "COM12" into "COM1".
    return std::string(value.substr(0, room));
}

void Profile::setString(std::string_view section, std::string_view key, std::string_view value)
{
    auto render = [&](Line& l) {
        l.value = std::string(value);
        // The edited line is rebuilt as key=value, so the old spacing, quotes and comment text of
        // that line are lost; every other line keeps its raw text.
        l.raw = l.key + "=" + l.value;
    };
    for (Line& l : lines_) {
        if (l.kind == Line::Key && sameText(l.section, section) && sameText(l.key, key)) {
            render(l);
            return;
        }
    }
    // New key: after the last line of its section, or in a new section at the end.
    std::ptrdiff_t insertAt = -1;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Section)
            inSection = sameText(lines_[i].section, section);
        // insertAt follows the last header or key in any matching section, so blank and comment
        // lines after it stay after the new key; with duplicate sections the last one receives it.
        if (inSection && lines_[i].kind != Line::Other)
            insertAt = static_cast<std::ptrdiff_t>(i) + 1;
    }
    Line l;
    l.kind = Line::Key;
    l.section = std::string(section);
    l.key = std::string(key);
    render(l);
    if (insertAt < 0) {
        Line header;
        header.kind = Line::Section;
        header.section = std::string(section);
        header.raw = "[" + header.section + "]";
        lines_.push_back(header);
        lines_.push_back(l);
    } else {
        lines_.insert(lines_.begin() + insertAt, l);
    }
}

bool Profile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    setString(section, key, value);
    // Returns save's result; the change stays in memory even when the write fails.
    return save();
}

std::string Profile::text() const
{
    std::string out;
    for (const Line& l : lines_) {
        out += l.raw;
        out += "\r\n";
    }
    return out;
}

bool Profile::save()
{
    if (path_.empty()) {
        lastError_ = "The profile has no file name.";
        return false;
    }
    // The message for a failure lands in lastError_.
    return writeFileAtomically(path_, text(), &lastError_);
}

std::string profileDirectory()
{
    // RAVTUNE_PROFILE_DIR wins over XDG_CONFIG_HOME, which wins over HOME; an empty variable
    // counts as unset, and without HOME the path starts at ".".
    if (const char* d = std::getenv("RAVTUNE_PROFILE_DIR"); d && *d)
        return d;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        return std::string(x) + "/ravtune";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.config/ravtune";
}

std::optional<std::string> findOnPath(std::string_view fileName)
{
    const std::string name(fileName);
    // A name that is already a file, relative to the working directory or absolute, is taken
    // before PATH is searched.
    if (isFile(name))
        return name;
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::string_view rest(path);
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // Empty PATH entries are skipped rather than standing for the working directory.
        if (!dir.empty()) {
            std::string candidate = std::string(dir) + "/" + name;
            if (isFile(candidate))
                return candidate;
        }
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

std::optional<std::string> findProfileFile(std::string_view fileName)
{
    // The name as given and PATH come before the profile directory, so a file found there shadows
    // the profile directory's copy.
    if (auto found = findOnPath(fileName))
        return found;
    std::string inProfileDir = profileDirectory() + "/" + std::string(fileName);
    if (isFile(inProfileDir))
        return inProfileDir;
    return std::nullopt;
}

}  // namespace ravtune
