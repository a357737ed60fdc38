#include "tuning/source_ops.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"
#include "tuning/display_refresh.h"
#include "tuning/radio_sets.h"
#include "tuning/spellings.h"
#include "tuning/outside_change.h"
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

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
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
    if (!sendSet(ctx, command, static_cast<int>(command.size()) + 1))
        return;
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
    if (!sendSet(ctx, command, static_cast<int>(command.size()) + 1))
        return;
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
    if (!ctx.model().controls.split) {
        // The button is disabled; a key or a stale click sends nothing either.
        Notice notice{"Unavailable", "The " + std::string(ctx.model().name) + " has no split command."};
        if (ctx.hooks.notify)
            ctx.hooks.notify(notice);
        return notice;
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

namespace {

// The copy on a radio whose row checks its writes: each command is a set of its own, paced
// by the row and followed by its check; and "MD" goes out only once the radio is seen on
// the VFO it is for, since a select that was refused or lost on the line would leave the
// mode to change the VFO the radio is on. False when the copy stopped part way.
bool sendCheckedCopy(TuningContext& ctx, char vfoFunction, const std::string& tune, const std::string& select,
                     const std::string& mode, const std::string& back)
{
    const auto size = [](const std::string& command) { return static_cast<int>(command.size()); };
    if (!sendSet(ctx, tune, size(tune)) || !sendSet(ctx, select, size(select)))
        return false;
    const std::string status = ctx.link->ask("IF;", 4, 165);
    if (radiolink::status::functionDigit(status) != vfoFunction) {
        const std::string vfo = vfoFunction == '0' ? "VFO A" : "VFO B";
        if (ctx.hooks.notify)
            ctx.hooks.notify({"Copy to VFO", "The " + std::string(ctx.model().name) + " was not seen on " + vfo
                                                 + " after \"" + radiolink::spelledForRadio(select)
                                                 + "\": the mode was not sent."});
        if (status.starts_with("IF"))
            takeOutsideStatus(ctx, status);
        return false;
    }
    // A refused mode is reported by sendSet; the radio still goes back to where it was.
    sendSet(ctx, mode, size(mode));
    sendSet(ctx, back, size(back));
    return true;
}

}  // namespace

void copyToVfo(TuningContext& ctx, char vfoFunction)
{
    TuningState& s = ctx.state;
    const std::string letters = vfoFunction == '0' ? "fa" : "fb";
    const std::string tune = letters + radioFrequency(ctx, s.tunable) + ";";
    const std::string select = ctx.model().selectCommand(vfoFunction);
    const std::string mode{'m', 'd', ctx.model().translateMode(s.tunable.mode), ';'};
    const std::string back = ctx.model().selectCommand(s.active.function);
    if (ctx.model().manners.checksWrites) {
        if (!sendCheckedCopy(ctx, vfoFunction, tune, select, mode, back)) {
            refreshDisplay(ctx, false);
            return;
        }
    } else {
        for (const std::string& command : {tune, select, mode, back})
            ctx.link->write(command, static_cast<int>(command.size()));
    }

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

std::string longMemoryWriteCommand(std::string_view channelField, std::string_view frequency, char mode)
{
    // MW0 ccc FFFFFFFFFFF M L, then tone type 0 (off), tone 01, CTCSS 01, DCS 000, reverse 0,
    // shift 0, offset 000000000, "0", step 0, group 0, and no name:
    // MW000500014200000200010100000000000000000;
    std::string command = "MW0";
    std::string field(channelField.substr(0, 3));
    for (char& c : field)
        if (c == ' ')
            c = '0';
    field.insert(0, 3 - field.size(), '0');
    command += field;
    std::string digits(frequency.substr(0, 11));
    digits.insert(0, 11 - digits.size(), '0');
    command += digits;
    command += mode ? mode : '0';
    command += "0";
    command += "0010100000000000000000;";
    return command;
}

std::optional<std::string> memoryWriteFor(const radiolink::RadioModel& model, std::string_view channelField,
                                          std::string_view frequency, char mode)
{
    switch (model.commands.memory) {
    case radiolink::MemoryForm::Short: return memoryWriteCommand(channelField, frequency, mode);
    case radiolink::MemoryForm::Long: return longMemoryWriteCommand(channelField, frequency, mode);
    case radiolink::MemoryForm::None: break;
    }
    return std::nullopt;
}

namespace {

// The channel read back after a write, on a radio that checks its writes: nothing when it
// holds what was sent, else what to tell the user. The reply's frequency and mode are
// the written ones at positions 7-17 and 18 in both forms.
std::optional<std::string> memoryWriteMismatch(TuningContext& ctx, const std::string& command, std::string& reply)
{
    const std::string field = command.substr(3, 3);
    const std::string read = "MR0" + field + ";";
    reply = ctx.link->ask(read, static_cast<int>(read.size()), 225);
    const std::string sentFrequency = command.substr(6, 11);
    const char sentMode = command[17];
    const bool answered = reply.size() > 18 && reply.compare(0, 3, "MR0") == 0;
    if (answered && positions(reply, 7, 11) == sentFrequency && position(reply, 18) == sentMode)
        return std::nullopt;
    const std::string sent = rowFrequency(sentFrequency) + " " + rowModeName(sentMode, RowStyle::Active, ctx.model());
    std::string text = "Memory channel " + zeroPadded(toNumber(field), 2) + " of the " + std::string(ctx.model().name)
                       + " does not hold what was sent (" + trimmed(sent) + "): ";
    if (answered)
        text += "it reads " + trimmed(rowFrequency(positions(reply, 7, 11))) + " "
                + rowModeName(position(reply, 18), RowStyle::Active, ctx.model()) + ".";
    else
        text += "the radio did not answer the read-back.";
    return text;
}

}  // namespace

void copyToMemory(TuningContext& ctx)
{
    TuningState& s = ctx.state;
    const radiolink::RadioModel& model = ctx.model();
    if (!model.hasMemoryCommands()) {
        // Nothing goes to the radio: it has no command that writes a channel.
        const Notice notice{"Copy to MEM", "The " + std::string(model.name)
                                               + " has no command that writes a memory channel: nothing was stored."};
        if (ctx.hooks.notify)
            ctx.hooks.notify(notice);
        return;
    }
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
    const std::string command = *memoryWriteFor(model, s.tunable.channelField, frequency, s.tunable.mode);
    ctx.link->write(command, static_cast<int>(command.size()));
    ctx.link->busyWait(165);

    SourceRecord stored = s.tunable;
    if (model.manners.checksWrites) {
        std::string reply;
        if (auto why = memoryWriteMismatch(ctx, command, reply)) {
            // The rows show what the channel holds, not what was meant for it.
            if (reply.size() > 18 && reply.compare(0, 3, "MR0") == 0) {
                stored.frequency = positions(correctMemoryReply(reply, ctx.settings.rttyOffset), 7, 11);
                stored.mode = position(reply, 18);
            }
            if (ctx.hooks.notify)
                ctx.hooks.notify({"Copy to MEM", *why});
        }
    }

    for (int i = 0; i < 3; ++i) {
        SourceRecord& r = s.source(i);
        if (r.isMemory()) {
            r = stored;
            r.function = '2';
            r.prefix = "mc";
        }
    }
    if (s.tunable.isMemory())
        s.tunable = stored;
    refreshDisplay(ctx, !model.manners.checksWrites);
}

}  // namespace ravtune::tuning
