#include "windows/it_offset.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"

#include <algorithm>
#include <cstdlib>

namespace ravtune::windows {

ItOffsetPlan itOffsetPlan(int startHz, int currentHz)
{
    if (currentHz == 0)
        return {"RC;", 1, 0};
    // C++ division truncates toward zero, as the step count must.
    const int n = currentHz / 10 - startHz / 10;
    if (n == 0)
        return {};
    return {n > 0 ? "ru;" : "rd;", std::abs(n), 65};
}

void sendItOffsetPlan(radiolink::RadioLink& link, const ItOffsetPlan& plan)
{
    for (int i = 0; i < plan.count; ++i) {
        link.write(plan.command, 3);
        if (plan.waitMs > 0) {
            link.busyWait(plan.waitMs);
            link.clearErrors();
        }
    }
}

int itOffsetFromText(std::string_view offsetText)
{
    // The field is a sign and four digits; a garbled reply ("99999") is kept within them,
    // or the window would plan thousands of 65 ms steps back from it.
    return std::clamp(toNumber(offsetText), -9999, 9999);
}

int itOffsetSliderPosition(int hz, int limitHz)
{
    return std::clamp(hz / 10, -limitHz / 10, limitHz / 10);
}

std::string itOffsetText(int hz)
{
    return std::to_string(hz) + " hz";
}

}  // namespace ravtune::windows
