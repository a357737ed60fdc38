// Lines a network client sends Ravtune's rigctld-compatible server. Each line of the
// input is parsed, answered and carried out against the stand-in radio in virtual time:
// only a request that parsed cleanly may send anything, what reaches the radio is one of
// the radio's own command forms, and every reply is whole (one "RPRT" at its end or the
// plain values, always ending in a newline).

#include "fuzz/fuzz_check.h"
#include "radiolink/radio_link.h"
#include "radiolink/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "rigserver/dispatcher.h"
#include "rigserver/reply.h"
#include "rigserver/request.h"

#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <string_view>

namespace {

using namespace ravtune;

// What the dispatcher may write: "IF;", "FA;", "FB;", "fa"/"fb" + 11 digits + ";",
// "md" + digit, "fn" 0-2, "tx;", "rx;", "sp0/1;", "rt0/1;", "xt0/1;", "rc;", "ru;", "rd;",
// NUL padding after them.
bool allowedWire(const std::string& wire)
{
    static const std::regex commands(
        "((IF;|FA;|FB;|f[ab][0-9]{11};|md[1-79];|fn[012];|tx;|rx;|sp[01];|rt[01];|xt[01];|rc;|ru;|rd;)\\x00*)*");
    return std::regex_match(wire, commands);
}

void runLine(std::string_view line, int model)
{
    radiolink::VirtualClock clock;
    auto port = std::make_unique<radiolink::SimSerialPort>(radiosim::Options{.modelCode = model}, clock);
    radiolink::SimSerialPort* sim = port.get();
    radiolink::RadioLink link(std::move(port), clock);
    rigserver::Dispatcher dispatcher(link, model);

    const auto request = rigserver::parseLine(line);
    if (!request)
        return;
    FUZZ_CHECK(request->error != 0 || request->command != nullptr);
    // Ravtune's own commands stay short: a J or Z walks the offset 10 Hz a step.
    const rigserver::Answer answer = dispatcher.execute(*request);
    if (request->error != 0)
        FUZZ_CHECK(sim->wire().empty());
    if (request->verb == rigserver::Verb::SendCmd)
        FUZZ_CHECK(sim->wire().empty());
    FUZZ_CHECK(allowedWire(sim->wire()));
    if (model == 5)
        FUZZ_CHECK(sim->wire().find("tx;") == std::string::npos);

    const std::string reply = rigserver::formatReply(*request, answer);
    FUZZ_CHECK(!reply.empty() && reply.back() == '\n');
    if (answer.error != 0)
        FUZZ_CHECK(reply.ends_with("RPRT -" + std::to_string(answer.error) + "\n"));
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
