// Keyboard tuning entries: any typed text is refused with one of the three messages,
// or is a channel the model has, or a frequency in the tunable range, for every model.

#include "common/decimal.h"
#include "fuzz/fuzz_check.h"
#include "windows/keyboard_entry.h"

#include <cstdint>
#include <string_view>

namespace {

using namespace ravtune::windows;

constexpr int kModels[] = {0, 3, 4, 5, 6, 9, 19};

int channelLimit(int model)
{
    return model == 3 ? 39 : model == 6 ? 30 : 99;
}

void checkEntry(std::string_view text, int model, int rttyOffset, char modeDigit)
{
    const KeyboardEntry e = checkKeyboardEntry(text, ravtune::radiolink::radioModelFor(model));
    // Only the first ten characters count.
    const KeyboardEntry first10 = checkKeyboardEntry(text.substr(0, 10), ravtune::radiolink::radioModelFor(model));
    FUZZ_CHECK(e.kind == first10.kind && e.value == first10.value && e.message == first10.message);

    switch (e.kind) {
    case KeyboardEntry::Kind::Refused:
        FUZZ_CHECK(e.message == kNonNumericalMessage || e.message == kTooHighMessage
                   || e.message == kTooLowMessage);
        break;
    case KeyboardEntry::Kind::Channel:
        FUZZ_CHECK(e.message.empty());
        FUZZ_CHECK(e.value >= 0 && e.value <= channelLimit(model));
        FUZZ_CHECK(text.substr(0, 10).find('.') == std::string_view::npos);
        FUZZ_CHECK(channelSelectCommand(e.value, ravtune::radiolink::radioModelFor(model)).size() == 6);
        break;
    case KeyboardEntry::Kind::Frequency: {
        FUZZ_CHECK(e.message.empty());
        // 100 and above is a frequency wherever the value is kept; below the top of the
        // radio's wideband scale (30 MHz on the first radios, 60 MHz on the TS-2000).
        FUZZ_CHECK(e.value >= 100 && e.value < ravtune::radiolink::radioModelFor(model).wideband.highHz);
        FUZZ_CHECK(model == 19 || e.value <= 29'999'999);
        const std::int32_t sent = frequencyToSend(e.value, modeDigit, rttyOffset);
        const std::string command = frequencySetCommand("fa", sent);
        FUZZ_CHECK(command.size() == 14);
        // The radio takes eleven digits; a sign or a short field is not a frequency.
        for (char c : std::string_view(command).substr(2, 11))
            FUZZ_CHECK(c >= '0' && c <= '9');
        FUZZ_CHECK(ravtune::toNumber(std::string_view(command).substr(2, 11)) == sent);
        break;
    }
    }
    // Only digits and points can ever be accepted.
    if (e.accepted()) {
        for (char c : text.substr(0, 10))
            FUZZ_CHECK((c >= '0' && c <= '9') || c == '.');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // FSK sources get the RTTY offset added: 2110 to 2280 Hz, on the TS-850S -2110 to 170.
    constexpr struct {
        char mode;
        int offset;
    } kSources[] = {{'2', 2280}, {'6', 2280}, {'6', -2110}, {'9', 170}};
    for (int model : kModels) {
        for (const auto& source : kSources)
            checkEntry(text, model, source.offset, source.mode);
    }
    return 0;
}
