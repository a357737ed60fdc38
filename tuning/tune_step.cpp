/*
 * Pure calculations from a scroll position to a radio command plus an updated copy of the tunable
 * record; nothing here touches the link or the panel. The main step maps the position into the
 * record's limits and formats the result either as a memory channel or as an 11-digit frequency
 * that keeps the old sub-kHz digits. The fine step replaces the last three digits. The record
 * always keeps the uncorrected digits, while the command adds the RTTY offset for modes that take
 * it.
 */
#include "tuning/tune_step.h"

#include "common/decimal.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"

#include <algorithm>

namespace ravtune::tuning {

using radiolink::positions;

namespace {

std::string padded11(std::string text)
{
    if (text.size() < 11)
        text.insert(0, 11 - text.size(), '0');
    return text;
}

}  // namespace

TuneStep computeTuneStep(const SourceRecord& t, int position, const radiolink::RadioModel& model, int rttyOffsetHz)
{
    TuneStep out{{}, t};
    const int step = t.step > 0 ? t.step : 1;
    // Example: step 5, lower 7003, position 1401 gives 7005 + 3 = 7008, so values stay on the step
    // grid that starts at the lower limit.
    long long v = static_cast<long long>(position) * step + t.lower % step;
    if (v < t.lower)
        v = t.lower;
    if (v > t.upper)
        v = t.upper;
    // A one-megahertz range below 500 kHz reaches under 0; no frequency is negative.
    v = std::max<long long>(v, 0);
    std::string s = std::to_string(v);
    if (s.size() == 1)
        s.insert(0, "0");

    // On a memory source, a value with two characters after the pad (0..99) is a channel number
    // and is sent as a channel select.
    if (t.isMemory() && s.size() == 2) {
        out.tuned.channelField = model.channelFieldFor(static_cast<int>(v));
        out.command = t.prefix + out.tuned.channelField + ";";  // mc 07;
        return out;
    }
    if (s.size() == 2)
        s.insert(0, "0");
    // kHz, then the sub-kilohertz digits the frequency already had.
    s += positions(t.frequency, 9, 3);
    std::string shown = s;
    if (takesRttyOffset(t.mode))
        s = std::to_string(static_cast<long long>(toNumber(s)) + rttyOffsetHz);
    out.tuned.frequency = padded11(shown);
    out.command = t.prefix + padded11(s) + ";";  // fa00014085000;
    return out;
}

FineStep computeFineStep(const SourceRecord& t, int position, int rttyOffsetHz)
{
    FineStep out{std::nullopt, t};
    if (!t.isVfo())
        return out;
    const std::string p = zeroPadded(std::clamp(position, 0, 99), 2);
    // The 8-character head from positions is padded to 11 and cut back to 8, then gets two
    // position digits and a 0: position 5 ends the frequency in 050.
    std::string s = padded11(positions(t.frequency, 1, 8)).substr(3) + p + "0";
    const std::string shown = s;
    if (takesRttyOffset(t.mode))
        s = std::to_string(static_cast<long long>(toNumber(s)) + rttyOffsetHz);
    out.tuned.frequency = padded11(shown);
    out.command = t.prefix + padded11(s) + ";";
    return out;
}

int nextAutoscrollPosition(int position, const SourceRecord& t)
{
    const int step = t.step > 0 ? t.step : 1;
    const int lo = t.lower / step;
    const int hi = t.upper / step;
    // At or past the top, the position wraps to lower/step. Example: limits 7000..7300 with step 1
    // take 7300 to 7000.
    return position >= hi ? lo : position + 1;
}

}  // namespace ravtune::tuning
