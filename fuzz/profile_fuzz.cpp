// The private profile (RAVTUNE.INI): any text parses; values are cut to the caller's
// room; writing the text back and parsing it again changes nothing; a key set in
// memory is found again after a save and reload.

#include "common/profile.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using ravtune::Profile;

// Keys the program reads at start-up, with the room it gives them.
struct Query {
    std::string_view section;
    std::string_view key;
    std::size_t room;
};
constexpr Query kQueries[] = {
    {"ravtune", "port", 10},      {"ravtune", "rtty_freq", 10}, {"RAVTUNE", "UserBand_0", 39},
    {"ravtune", "UserBand_10", 39}, {"ravtune", "fast_link", 5}, {"", "", 0},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Profile profile = Profile::fromText(text);

    for (const Query& q : kQueries) {
        const std::string value = profile.readString(q.section, q.key, "default", q.room);
        FUZZ_CHECK(value.size() <= q.room);
        const std::optional<std::string> found = profile.find(q.section, q.key);
        FUZZ_CHECK(value == (found ? *found : std::string("default")).substr(0, q.room));
    }

    // What is saved reads back the same, line for line.
    const std::string saved = profile.text();
    const Profile reloaded = Profile::fromText(saved);
    FUZZ_CHECK(reloaded.text() == saved);
    for (const Query& q : kQueries)
        FUZZ_CHECK(reloaded.find(q.section, q.key) == profile.find(q.section, q.key));

    // A value set by the program is found after a save and reload, and nothing else moves.
    Profile edited = profile;
    edited.setString("ravtune", "fuzz_key", "on");
    const Profile edited2 = Profile::fromText(edited.text());
    FUZZ_CHECK(edited2.find("RAVTUNE", "FUZZ_KEY") == std::optional<std::string>("on"));
    for (const Query& q : kQueries) {
        if (q.key != "fuzz_key")
            FUZZ_CHECK(edited2.find(q.section, q.key) == profile.find(q.section, q.key));
    }
    return 0;
}
