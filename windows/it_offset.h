#pragma once

#include <string>
#include <string_view>

namespace ravtune::radiolink {
class RadioLink;
}

namespace ravtune::windows {

// The RIT/XIT offset moves only in 10 Hz steps ("ru;" up, "rd;" down) or is cleared
// ("RC;"); the slider runs -120..120 in units of 10 Hz, or over the radio's own range
// where its row gives one (-999..999 for 9.99 kHz).
inline constexpr int kItOffsetLimitHz = 1200;
inline constexpr int kItOffsetSliderMin = -kItOffsetLimitHz / 10, kItOffsetSliderMax = kItOffsetLimitHz / 10;

struct ItOffsetPlan {
    std::string command;  // "ru;", "rd;" or "RC;"; empty when nothing is sent
    int count = 0;        // how many times it is written
    int waitMs = 0;       // busy wait after each write
};

// Commands that take the radio from the start offset to the chosen one (Hz):
// one step per 10 Hz between the two offsets divided by 10 (truncated toward zero),
// each followed by 65 ms; a single "RC;" when the chosen offset is 0.
ItOffsetPlan itOffsetPlan(int startHz, int currentHz);
// Writes the plan's commands (3 bytes each) with their waits, clearing errors after each step.
void sendItOffsetPlan(radiolink::RadioLink& link, const ItOffsetPlan& plan);

// The offset text of a status reply ("+0120") as Hz; 0 when it is not a number.
int itOffsetFromText(std::string_view offsetText);
// Slider position for an offset: Hz / 10 truncated toward zero, kept within the slider
// that reaches limitHz either way.
int itOffsetSliderPosition(int hz, int limitHz = kItOffsetLimitHz);
// "-350 hz".
std::string itOffsetText(int hz);

}  // namespace ravtune::windows
