#include "tuning/display_refresh.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"
#include "tuning/band_ops.h"
#include "tuning/spellings.h"

namespace ravtune::tuning {

using radiolink::position;
using radiolink::positions;

namespace {

void setLabels(Panel& panel, int lower, int upper, std::string title)
{
    panel.lowLabel = std::to_string(lower);
    panel.highLabel = std::to_string(upper);
    panel.centreLabel = std::to_string((lower + upper) / 2);
    panel.scaleTitle = std::move(title);
}

std::optional<int> unlessArmed(const TuningState& s, int position)
{
    if (s.armed)
        return std::nullopt;
    return position;
}

// Scroll range of a band or sub-band: positions are limits divided by the step.
void showBandScale(TuningContext& ctx, SourceRecord& t)
{
    const int step = t.step > 0 ? t.step : 1;
    ctx.panel.main.set(t.lower / step, t.upper / step, unlessArmed(ctx.state, khzOf(t) / step));
    setLabels(ctx.panel, t.lower, t.upper, t.bandLabel);
}

void showMemoryScale(TuningContext& ctx, SourceRecord& t);

void refreshVfo(TuningContext& ctx, SourceRecord& t)
{
    switch (t.kind) {
    case 'f':
        t.step = 1;
        t.lower = static_cast<int>(ctx.model().wideband.lowHz / 1000);
        t.upper = static_cast<int>(ctx.model().wideband.highHz / 1000);
        ctx.panel.main.set(t.lower, t.upper, unlessArmed(ctx.state, khzOf(t)));
        setLabels(ctx.panel, t.lower, t.upper, "Wideband");
        ctx.panel.highLabel = std::to_string(t.upper).substr(0, 2) + " MHz";
        break;
    case 'm':
        t.step = 1;
        ctx.panel.main.set(t.lower, t.upper, unlessArmed(ctx.state, khzOf(t)));
        setLabels(ctx.panel, t.lower, t.upper, "One Megahertz");
        break;
    case 'b':
        applyBandLookup(ctx, t);
        showBandScale(ctx, t);
        break;
    case 's': {
        ctx.state.savedMode = t.mode;
        applySubBandLookup(ctx, t);
        if (t.mode != ctx.state.savedMode) {
            // "md" + digit + ";" sent with a trailing NUL; the record keeps its own digit.
            const std::string command{'m', 'd', ctx.model().translateMode(t.mode), ';'};
            ctx.link->write(command, 5);
        }
        showBandScale(ctx, t);
        break;
    }
    default:
        break;
    }
}

void refreshMemory(TuningContext& ctx, SourceRecord& t)
{
    // The transmit side of a split memory channel is its second frequency.
    const bool transmitSide = tuningSplitMemoryTransmit(ctx.state);
    ctx.link->drainRead();
    // MR0 / MR1 + channel field + ";" padded with NULs to 9 bytes:  MR0 12;  ->  MR0 1200014085000200000;
    const std::string reply = correctMemoryReply(
        ctx.link->ask((transmitSide ? "mr1" : "mr0") + t.channelField + ";", 9, 225), ctx.settings.rttyOffset);

    if (!ctx.state.rit)
        t.frequency = positions(reply, 7, 11);
    const char memoryMode = position(reply, 18);
    if (!t.modeKept) {
        // Only a real mode digit goes to the radio; an empty or garbled reply sends nothing.
        const bool sendable = memoryMode >= '1' && memoryMode <= '9';
        if (memoryMode != t.mode && sendable && !transmitSide) {
            ctx.link->write(std::string{'m', 'd', memoryMode, ';'}, 4);
            ctx.link->busyWait(165);
        }
        t.mode = memoryMode;
    }

    showMemoryScale(ctx, t);
}

void showMemoryScale(TuningContext& ctx, SourceRecord& t)
{
    const MemoryRange range = memoryRange(t.channelField, ctx.model());
    t.lower = range.lower;
    t.upper = range.upper;
    // One position is one channel, whatever step the record carried as a VFO.
    t.step = 1;
    ctx.panel.main.set(t.lower, t.upper, unlessArmed(ctx.state, range.channel));
    setLabels(ctx.panel, t.lower, t.upper, "Memories");
}

}  // namespace

bool tuningSplitMemoryTransmit(const TuningState& state)
{
    return state.split && state.tunableIndex == 2 && state.tunable.isMemory();
}

MemoryRange memoryRange(std::string_view channelField, const radiolink::RadioModel& model)
{
    // The digit-zero-digit field reads as a number only through its two digits; the
    // blank-and-digits field reads whole (the blank skipped).
    const int channel = model.channelField == radiolink::ChannelFieldForm::DigitZeroDigit
                            ? model.channelNumber(channelField)
                            : toNumber(channelField);
    return {channel, 0, model.lastChannel()};
}

std::string correctMemoryReply(std::string_view reply, int rttyOffsetHz)
{
    std::string out(reply);
    if (position(reply, 18) != '6')
        return out;
    const long long f = toNumber(positions(reply, 7, 11));
    const std::string corrected = zeroPadded(f - rttyOffsetHz, 11);
    out.replace(6, 11, corrected.substr(corrected.size() - 11));
    return out;
}

void showRows(TuningContext& ctx)
{
    const TuningState& s = ctx.state;
    for (int i = 0; i < 3; ++i) {
        const SourceRecord& r = s.source(i);
        const RowStyle style = i == 0 ? RowStyle::Active : RowStyle::Inactive;
        ctx.panel.rows[static_cast<std::size_t>(i)] = {rowSourceName(r.function, r.channelField, ctx.model(), style),
                                                       rowModeName(r.mode, style, ctx.model()), rowFrequency(r.frequency)};
    }
    ctx.panel.splitRows = s.split;
}

void refreshDisplay(TuningContext& ctx, bool askRadio)
{
    TuningState& s = ctx.state;
    SourceRecord& t = s.tunable;
    if (t.isVfo())
        refreshVfo(ctx, t);
    else if (t.isMemory() && askRadio && ctx.model().hasMemoryCommands())
        refreshMemory(ctx, t);
    else if (t.isMemory())
        // A radio without "MR" is never asked: the row shows the channel from the status.
        showMemoryScale(ctx, t);

    if (t.isVfo() || t.isMemory()) {
        // Fine scroll bar: tens of Hz, digits 9-11 of the frequency.
        ctx.panel.fine.set(0, 99, toNumber(positions(t.frequency, 9, 3)) / 10);
        ctx.panel.stepText = std::to_string(t.step) + " / " + std::to_string(10 * t.step);
    }
    s.source(s.tunableIndex) = t;
    showRows(ctx);
    s.armed = false;
    ctx.changed();
}

}  // namespace ravtune::tuning
