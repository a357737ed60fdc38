// The stand-in radio's command interpreter fed arbitrary bytes, as any program on the
// pty may send them, for every model: it answers the same whether the bytes come in one
// write or in two, keeps its state within the radio's limits, and its status report
// stays the 38-byte report. The same bytes as its memory file (--memories) are either
// refused with a reason, storing nothing, or give channels the radio can report.

#include "fuzz/fuzz_check.h"
#include "radiosim/memory_file.h"
#include "radiosim/radio.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using ravtune::radiosim::Radio;

// The five older models, the generic radio, a later one of each memory form
// (TS-450S 24 bytes, TS-50S none, TS-2000 long) and an unknown code.
constexpr int kModels[] = {0, 3, 4, 5, 6, 9, 10, 13, 19, 77};

void checkState(const Radio& radio)
{
    const auto& s = radio.state();
    FUZZ_CHECK(s.function >= 0 && s.function <= 2);
    FUZZ_CHECK(radio.hasChannel(s.channel));
    FUZZ_CHECK(s.offsetHz >= -9990 && s.offsetHz <= 9990);
    FUZZ_CHECK(s.vfoAHz >= 0 && s.vfoAHz <= 99'999'999'999LL);
    FUZZ_CHECK(s.vfoBHz >= 0 && s.vfoBHz <= 99'999'999'999LL);
    FUZZ_CHECK(s.antenna == 1 || s.antenna == 2);
    for (const auto& clock : s.clocks)
        FUZZ_CHECK(clock.hh >= 0 && clock.hh <= 23 && clock.mm >= 0 && clock.mm <= 59 && clock.ss >= 0 && clock.ss <= 59);

    const std::string report = radio.statusReport();
    FUZZ_CHECK(report.size() == 38);
    FUZZ_CHECK(report.compare(0, 2, "IF") == 0 && report.back() == ';');
    FUZZ_CHECK(report.find(';') == report.size() - 1);
}

// Replies are upper case and whole: every reply ends with ";".
void checkReplies(std::string_view out)
{
    for (char c : out)
        FUZZ_CHECK(!(c >= 'a' && c <= 'z') && c != '\0');
    if (!out.empty())
        FUZZ_CHECK(out.back() == ';');
}

bool sameChannel(const ravtune::radiosim::MemoryChannel& a, const ravtune::radiosim::MemoryChannel& b)
{
    return a.frequencyHz == b.frequencyHz && a.mode == b.mode && a.flag == b.flag && a.frequency2Hz == b.frequency2Hz
           && a.mode2 == b.mode2;
}

void checkMemoryFile(std::string_view bytes, int model)
{
    Radio radio(model);
    radio.feed("MW0 01000070500001000    ;");  // something a failed load must keep
    const auto before = radio.state().memories;
    std::istringstream in{std::string(bytes)};
    std::string error;
    const bool loaded = ravtune::radiosim::loadMemories(in, radio, error);
    const auto& after = radio.state().memories;
    if (!loaded) {
        FUZZ_CHECK(!error.empty());
        for (std::size_t i = 0; i < after.size(); ++i)
            FUZZ_CHECK(sameChannel(after[i], before[i]));
        return;
    }
    for (int channel = 0; channel < radio.channelCount(); ++channel) {
        const auto& m = after[static_cast<std::size_t>(channel)];
        FUZZ_CHECK(m.frequencyHz >= 0 && m.frequencyHz <= 99'999'999'999LL);
        FUZZ_CHECK(m.frequency2Hz >= 0 && m.frequency2Hz <= 99'999'999'999LL);
        // Each channel reads back as one whole "MR" reply in the model's form, or none.
        const std::string reply = radio.execute("MR0" + radio.channelField(channel));
        switch (radio.model().memory) {
        case ravtune::radiosim::MemoryForm::Short: FUZZ_CHECK(reply.size() == 24 && reply.back() == ';'); break;
        case ravtune::radiosim::MemoryForm::Long: FUZZ_CHECK(reply.size() >= 42 && reply.back() == ';'); break;
        case ravtune::radiosim::MemoryForm::None: FUZZ_CHECK(reply == "?;"); break;
        }
    }
    checkState(radio);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int model : kModels) {
        Radio whole(model);
        const std::string out = whole.feed(bytes);
        checkReplies(out);
        checkState(whole);

        // The same bytes in two writes, split anywhere.
        Radio split(model);
        const std::size_t at = size == 0 ? 0 : data[0] % (size + 1);
        std::string outSplit = split.feed(bytes.substr(0, at));
        outSplit += split.feed(bytes.substr(at));
        FUZZ_CHECK(outSplit == out);
        FUZZ_CHECK(split.statusReport() == whole.statusReport());

        checkMemoryFile(bytes, model);
    }
    return 0;
}
