// Lines a network client sends Ravtune's rigctld-compatible server. Each line of the
// input is parsed, answered and carried out against the stand-in radio in virtual time:
// only a request that parsed cleanly may send anything, what reaches the radio is one of
// the radio's own command forms, and every reply is whole (one "RPRT" at its end or the
// plain values, always ending in a newline).

#include "fuzz/fuzz_check.h"
#include "radiolink/radio_link.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "rigserver/dispatcher.h"
#include "rigserver/reply.h"
#include "rigserver/request.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace ravtune;

// What the dispatcher may write: "IF;", "FA;", "FB;", "fa"/"fb" + 11 digits + ";",
// "md" + mode digit, "fn" 0-2, "tx;", "rx;", "sp0/1;", "rt0/1;", "xt0/1;", "rc;", "ru;",
// "rd;", each maybe followed by NUL padding.
bool allowedCommand(std::string_view c)
{
    static constexpr std::string_view kFixed[] = {"IF;",  "FA;",  "FB;",  "tx;",  "rx;",  "sp0;", "sp1;", "rt0;",
                                                  "rt1;", "xt0;", "xt1;", "rc;",  "ru;",  "rd;",  "fn0;", "fn1;",
                                                  "fn2;"};
    for (std::string_view f : kFixed)
        if (c == f)
            return true;
    if (c.size() == 4 && c.starts_with("md") && c[2] >= '1' && c[2] <= '9' && c[2] != '8')
        return true;
    if (c.size() == 14 && (c.starts_with("fa") || c.starts_with("fb"))) {
        for (char d : c.substr(2, 11))
            if (d < '0' || d > '9')
                return false;
        return true;
    }
    return false;
}

bool allowedWire(std::string_view wire)
{
    while (!wire.empty()) {
        const std::size_t end = wire.find(';');
        if (end == std::string_view::npos || !allowedCommand(wire.substr(0, end + 1)))
            return false;
        wire.remove_prefix(end + 1);
        while (!wire.empty() && wire.front() == '\0')
            wire.remove_prefix(1);
    }
    return true;
}

void runLine(std::string_view line, int model)
{
    radiolink::VirtualClock clock;
    auto port = std::make_unique<radiosim::SimSerialPort>(radiosim::Options{.modelCode = model}, clock);
    radiosim::SimSerialPort* sim = port.get();
    radiolink::RadioLink link(std::move(port), clock);
    rigserver::Dispatcher dispatcher(link, radiolink::radioModelFor(model));

    // A line may carry several commands, each answered in turn as rigctld does.
    for (const rigserver::Request& request : rigserver::parseCommands(line)) {
        FUZZ_CHECK(request.error != 0 || request.command != nullptr);
        const std::size_t before = sim->wire().size();
        const rigserver::Answer answer = dispatcher.execute(request);
        const std::string sent = sim->wire().substr(before);
        if (request.error != 0)
            FUZZ_CHECK(sent.empty());
        if (request.verb == rigserver::Verb::SendCmd)
            FUZZ_CHECK(sent.empty());
        FUZZ_CHECK(allowedWire(sent));
        if (model == 5)
            FUZZ_CHECK(sent.find("tx;") == std::string::npos);

        const std::string reply = rigserver::formatReply(request, answer);
        FUZZ_CHECK(!reply.empty() && reply.back() == '\n');
        if (answer.error != 0 || request.error != 0)
            FUZZ_CHECK(reply.ends_with("RPRT -" + std::to_string(answer.error ? answer.error : request.error) + "\n"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first byte picks the model; the rest is lines.
    if (input.empty())
        return 0;
    static constexpr int kModels[] = {9, 3, 4, 5, 6, 0};
    const int model = kModels[static_cast<unsigned char>(input[0]) % 6];
    std::string_view rest = input.substr(1);
    int lines = 0;
    while (!rest.empty() && lines++ < 8) {
        const std::size_t end = rest.find('\n');
        runLine(rest.substr(0, end), model);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return 0;
}
