#include "tuning/source_ops.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"
#include "tuning/display_refresh.h"
#include "tuning/spellings.h"
#include "tuning/status_poll.h"

namespace ravtune::tuning {

using radiolink::position;
using radiolink::positions;

namespace {

// The radio is sent the frequency before the FSK correction; the records keep the corrected one.
std::string radioFrequency(const TuningContext& ctx, const SourceRecord& r)
{
    if (!takesRttyOffset(r.mode))
        return r.frequency;
    return zeroPadded(static_cast<long long>(toNumber(r.frequency)) + ctx.settings.rttyOffset, 11);
}

std::string blankPadded(std::string_view text, std::size_t width)
{
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// Split's rows and controls: the receive side (the old active source) moves to the first
// inactive row, the transmit side is the second; the left row keeps the source that
// takes no part. Nothing is sent.
void arrangeSplitOn(TuningContext& ctx)
{
    TuningState& s = ctx.state;
    s.split = true;
    ctx.panel.sourceButtonsEnabled = false;
    ctx.panel.activeLabel = "Inactive Sources";
    ctx.panel.inactiveLabel = "Active Sources";
    s.spare = s.first;
    s.first = s.active;
    s.tunable = s.first;
    if (s.second.isMemory()) {
        s.active = s.second;
        s.second = s.spare;
    } else {
        s.active = s.spare;
        s.spare = s.second;
    }
}

void showSplitRows(TuningContext& ctx, bool askRadio)
{
    ctx.state.tunableIndex = 1;
    ctx.panel.tunableButton = 1;
    refreshDisplay(ctx, askRadio);
    ctx.panel.rxText = "Rx";
    ctx.panel.txText = "Tx";
    ctx.changed();
}

void splitOn(TuningContext& ctx)
{
    TuningState& s = ctx.state;
    // The transmit side is the VFO the radio is not on: "sp1;", or "ft1;" from VFO A.
    const char receive = s.active.function;
    const std::string command = ctx.model().splitCommand(true, receive == '1' ? '0' : '1', receive);
    ctx.link->write(command, static_cast<int>(command.size()) + 1);
    arrangeSplitOn(ctx);

    if (s.first.isMemory()) {
        // The memory's transmit side:  MR1 95;  ->  MR1 9500014250000200000;
        const std::string reply = ctx.link->ask("mr1" + s.first.channelField + ";", 9, 225);
        s.second.frequency = positions(reply, 7, 11);
        s.second.mode = position(reply, 18);
        s.second.function = '2';
        s.second.channelField = s.first.channelField;
        // Tuning the transmit row sends nothing: the radio has no command that tunes
        // a memory's transmit side by itself, so the row carries the memory's prefix.
        s.second.prefix = "mc";
    }
    showSplitRows(ctx, true);
}

// The rows and controls back from split; nothing is sent.
void arrangeSplitOff(TuningContext& ctx, bool askRadio)
{
    TuningState& s = ctx.state;
    s.split = false;
    ctx.panel.sourceButtonsEnabled = true;
    ctx.panel.activeLabel = "Active Source";
    ctx.panel.inactiveLabel = "Inactive Sources";

    s.tunable = s.active;
    s.active = s.first;
    s.first = s.tunable;
    s.tunable = s.active;
    s.second = s.spare;

    s.tunableIndex = 0;
    ctx.panel.tunableButton = 0;
    refreshDisplay(ctx, askRadio);
    ctx.panel.rxText.clear();
    ctx.panel.txText.clear();
    ctx.changed();
}

void splitOff(TuningContext& ctx)
{
    TuningState& s = ctx.state;
    // "sp0;", or "ft" + the receive side, which transmits where it receives.
    const std::string command = ctx.model().splitCommand(false, s.active.function, s.first.function);
    ctx.link->write(command, static_cast<int>(command.size()) + 1);
    arrangeSplitOff(ctx, true);
}

}  // namespace

void selectSource(TuningContext& ctx, char function)
{
    TuningState& s = ctx.state;
    s.armed = false;
    if (s.first.function == function)
        swapThroughSpare(s, s.first, s.active);
    if (s.second.function == function)
        swapThroughSpare(s, s.second, s.active);
    ctx.link->write(ctx.model().selectCommand(function), 4);

    s.tunable = s.active;
    s.tunableIndex = 0;
    ctx.panel.tunableButton = 0;
    if (function == '2')
        s.tunable.step = 1;
    refreshDisplay(ctx);

    showSourceKindControls(ctx, function == '2');
    ctx.focus(500);
    ctx.changed();
}

void chooseTunable(TuningContext& ctx, int index)
{
    TuningState& s = ctx.state;
    if (index < 0 || index > 2)
        return;
    s.tunable = s.source(index);
    s.tunableIndex = index;
    ctx.panel.tunableButton = index;
    refreshDisplay(ctx);
}

std::optional<std::string> splitRefusal(const radiolink::RadioModel& model, std::string_view channelField)
{
    if (const auto why = model.splitRefusal(toNumber(channelField)))
        return std::string(*why);
    return std::nullopt;
}

std::optional<Notice> toggleSplit(TuningContext& ctx)
{
    if (ctx.state.split) {
        splitOff(ctx);
        return std::nullopt;
    }
    if (ctx.state.active.isMemory()) {
        if (auto why = splitRefusal(ctx.model(), ctx.state.active.channelField)) {
            Notice notice{"Unavailable", *why};
            if (ctx.hooks.notify)
                ctx.hooks.notify(notice);
            return notice;
        }
    }
    splitOn(ctx);
    return std::nullopt;
}

void showRadioSplit(TuningContext& ctx, bool on)
{
    if (on == ctx.state.split)
        return;
    if (on) {
        arrangeSplitOn(ctx);
        showSplitRows(ctx, false);
    } else {
        arrangeSplitOff(ctx, false);
    }
}

void copyToVfo(TuningContext& ctx, char vfoFunction)
{
    TuningState& s = ctx.state;
    const std::string letters = vfoFunction == '0' ? "fa" : "fb";
    const std::string tune = letters + radioFrequency(ctx, s.tunable) + ";";
    const std::string select = ctx.model().selectCommand(vfoFunction);
    const std::string mode{'m', 'd', ctx.model().translateMode(s.tunable.mode), ';'};
    const std::string back = ctx.model().selectCommand(s.active.function);
    for (const std::string& command : {tune, select, mode, back})
        ctx.link->write(command, static_cast<int>(command.size()));

    for (int i = 0; i < 3; ++i) {
        SourceRecord& r = s.source(i);
        if (r.function == vfoFunction) {
            r = s.tunable;
            r.function = vfoFunction;
            r.prefix = letters;
        }
    }
    ctx.link->busyWait(165);
    refreshDisplay(ctx);
}

std::string memoryWriteCommand(std::string_view channelField, std::string_view frequency, char mode)
{
    std::string command = "MW0";
    command += blankPadded(channelField, 3);
    std::string digits(frequency.substr(0, 11));
    digits.insert(0, 11 - digits.size(), '0');
    command += digits;
    command += mode ? mode : ' ';
    command += "0    ;";
    return command;
}

void copyToMemory(TuningContext& ctx)
{
    TuningState& s = ctx.state;
    // The channel the radio was last seen on; before any activation poll there is none
    // to take, and the records keep the fields of the full poll.
    if (!s.currentChannelField.empty()) {
        if (s.first.isMemory())
            s.first.channelField = s.currentChannelField;
        if (s.second.isMemory())
            s.second.channelField = s.currentChannelField;
    }

    // The memory holds what the radio tunes; its FSK ('6') frequency reads back corrected.
    const std::string frequency = radioFrequency(ctx, s.tunable);
    const std::string command = memoryWriteCommand(s.tunable.channelField, frequency, s.tunable.mode);
    ctx.link->write(command, 24);
    ctx.link->busyWait(165);

    for (int i = 0; i < 3; ++i) {
        SourceRecord& r = s.source(i);
        if (r.isMemory()) {
            r = s.tunable;
            r.function = '2';
            r.prefix = "mc";
        }
    }
    refreshDisplay(ctx);
}

}  // namespace ravtune::tuning
