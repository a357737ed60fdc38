// portreset's arguments (it runs with port access, so its input is checked first): any
// arguments either name ports among COM1..COM4 or are refused as a whole; numbers too
// large for a port saturate and never wrap round to one.

#include "fuzz/fuzz_check.h"
#include "portreset/command_line.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input is the argument list, NUL between arguments as in the process's argv.
    std::vector<std::string> args;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t nul = rest.find('\0');
        args.emplace_back(rest.substr(0, nul));
        rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
    }

    bool allPorts = true;
    std::array<bool, 4> named{};
    for (const std::string& arg : args) {
        const long value = portreset::portArgumentValue(arg);
        FUZZ_CHECK(value >= -10'000'000 && value <= 10'000'000);
        // However many digits follow, the number never wraps round to a port.
        const long longer = portreset::portArgumentValue(arg + std::string(24, '0'));
        FUZZ_CHECK(longer == value || longer == 0 || longer > 4 || longer < -4);
        if (value >= 1 && value <= 4) {
            named[static_cast<std::size_t>(value - 1)] = true;
        } else {
            allPorts = false;
        }
    }
    const std::optional<portreset::MarkedPorts> marked = portreset::markedPorts(args);
    FUZZ_CHECK(marked.has_value() == allPorts);
    if (marked)
        FUZZ_CHECK(*marked == named);
    return 0;
}
