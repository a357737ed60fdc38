#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravtune {

// A private profile (INI) file with the semantics the program relies on:
// sections and keys match without regard to case, a missing key yields the
// caller's default, a value is cut to the room the caller gives, and writing
// one key leaves every other line of the file as it was.
class Profile {
public:
    Profile() = default;
    explicit Profile(std::string path);

    // Parses INI text (used for loading and by tests); never fails.
    static Profile fromText(std::string_view text, std::string path = {});

    const std::string& path() const { return path_; }
    bool exists() const;
    // Re-reads the file; a missing or unreadable file reads as empty.
    void reload();

    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue, std::size_t room) const;
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    // Sets the key in memory and saves the whole file atomically.
    // Returns false (and sets lastError) when the file cannot be written.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    // Sets the key in memory only (save() writes it).
    void setString(std::string_view section, std::string_view key, std::string_view value);
    bool save();
    const std::string& lastError() const { return lastError_; }

    std::string text() const;

private:
    struct Line {
        std::string raw;      // the line as read (kept for comments and blank lines)
        std::string section;  // for section headers
        std::string key;      // for key lines
        std::string value;
        enum Kind { Other, Section, Key } kind = Other;
    };
    void parse(std::string_view text);
    std::vector<Line> lines_;
    std::string path_;
    std::string lastError_;
};

// Where RAVTUNE.INI is: the current directory, then each PATH directory, then the
// profile directory. Returns the path found, or nullopt on a first run.
std::optional<std::string> findProfileFile(std::string_view fileName = "RAVTUNE.INI");
// $RAVTUNE_PROFILE_DIR, else $XDG_CONFIG_HOME/ravtune, else ~/.config/ravtune.
std::string profileDirectory();
// Looks for a file in the current directory, then in each PATH directory.
std::optional<std::string> findOnPath(std::string_view fileName);

}  // namespace ravtune
