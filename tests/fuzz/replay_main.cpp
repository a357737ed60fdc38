// Replays every committed seed and regression input through a fuzz target's entry
// function, so the normal build (no clang, no libFuzzer) catches a finding coming back.
// Usage: fuzz_replay TARGET DIR...   (a missing directory holds no inputs)

#include "fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
int fuzz_memory_set(const std::uint8_t* data, std::size_t size);
int fuzz_old_memory_set(const std::uint8_t* data, std::size_t size);
int fuzz_profile(const std::uint8_t* data, std::size_t size);
int fuzz_user_band(const std::uint8_t* data, std::size_t size);
int fuzz_reply(const std::uint8_t* data, std::size_t size);
int fuzz_keyboard_entry(const std::uint8_t* data, std::size_t size);
int fuzz_radiosim(const std::uint8_t* data, std::size_t size);
int fuzz_log_file(const std::uint8_t* data, std::size_t size);
int fuzz_port_arguments(const std::uint8_t* data, std::size_t size);
int fuzz_chirp_csv(const std::uint8_t* data, std::size_t size);
int fuzz_log_adif(const std::uint8_t* data, std::size_t size);
int fuzz_rigctl_line(const std::uint8_t* data, std::size_t size);
}

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

struct Target {
    std::string_view name;
    Entry entry;
};

constexpr Target kTargets[] = {
    {"memory_set", fuzz_memory_set}, {"old_memory_set", fuzz_old_memory_set},
    {"profile", fuzz_profile},       {"user_band", fuzz_user_band},
    {"reply", fuzz_reply},           {"keyboard_entry", fuzz_keyboard_entry},
    {"radiosim", fuzz_radiosim},     {"log_file", fuzz_log_file},
    {"port_arguments", fuzz_port_arguments}, {"chirp_csv", fuzz_chirp_csv},
    {"log_adif", fuzz_log_adif}, {"rigctl_line", fuzz_rigctl_line},
};

std::vector<std::filesystem::path> inputsIn(const std::filesystem::path& dir)
{
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(dir))
        return files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        // README and .gitkeep describe the folder; they are not inputs.
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name != "README" && name.front() != '.')
            files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TARGET DIR...\n", argv[0]);
        return 2;
    }
    const std::string_view name = argv[1];
    const auto target = std::find_if(std::begin(kTargets), std::end(kTargets),
                                     [&](const Target& t) { return t.name == name; });
    if (target == std::end(kTargets)) {
        std::fprintf(stderr, "unknown fuzz target %s\n", argv[1]);
        return 2;
    }
    int replayed = 0;
    for (int i = 2; i < argc; ++i) {
        for (const auto& path : inputsIn(argv[i])) {
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A copy of exactly the input's size, as libFuzzer passes it, so an
            // over-read shows under AddressSanitizer.
            const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
            const std::string shown = path.string();
            ravtune::fuzz::currentInput = shown.c_str();
            target->entry(data.data(), data.size());
            ++replayed;
        }
    }
    ravtune::fuzz::currentInput = nullptr;
    std::printf("%s: %d inputs replayed\n", argv[1], replayed);
    // No seeds at all means the corpus went missing: that is a failure, not a pass.
    return replayed > 0 ? 0 : 1;
}
