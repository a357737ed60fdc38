#include "tuning/status_poll.h"

#include "bands/user_bands.h"
#include "common/decimal.h"
#include "common/commands.h"
#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"
#include "tuning/display_refresh.h"

namespace ravtune::tuning {

namespace popup = ::ravtune::ui::popup;
using radiolink::position;

namespace {

std::string readStatus(TuningContext& ctx, int waitMs)
{
    return radiolink::applyFskCorrection(ctx.link->ask("IF;", 4, waitMs), ctx.settings.rttyOffset);
}

// Busy wait, command, busy wait, read: how the receiver's "AN;" and "PS;" are asked.
std::string askSwitch(TuningContext& ctx, std::string_view command, int count)
{
    ctx.link->busyWait(165);
    return ctx.link->ask(command, count, 165);
}

void pollAntennaAndPower(TuningContext& ctx)
{
    const std::string an = askSwitch(ctx, "AN;", 3);  // AN1; or AN2;
    const char antenna = position(an, 3);
    ctx.state.antennaDigit = antenna ? std::string(1, antenna) : std::string();
    if (antenna == '1') {
        ctx.panel.ritOrFirstAntennaOn = true;
        ctx.panel.xitOrSecondAntennaOn = false;
    } else if (antenna == '2') {
        ctx.panel.xitOrSecondAntennaOn = true;
        ctx.panel.ritOrFirstAntennaOn = false;
    }
    const std::string ps = askSwitch(ctx, "PS;", 4);  // PS0; or PS1;
    ctx.panel.power = toNumber(radiolink::positions(ps, 3, 1)) != 0;
}

// The sources to read after the active one (function digit and tuning prefix each),
// and the active one's prefix.
struct OtherSources {
    char first;
    const char* firstPrefix;
    char second;
    const char* secondPrefix;
    const char* activePrefix;
};

const OtherSources* otherSourcesOf(char function)
{
    static const OtherSources fromA{'1', "fb", '2', "mc", "fa"};
    static const OtherSources fromB{'0', "fa", '2', "mc", "fb"};
    static const OtherSources fromMemory{'0', "fa", '1', "fb", "mc"};
    switch (function) {
    case '0': return &fromA;
    case '1': return &fromB;
    case '2': return &fromMemory;
    default: return nullptr;
    }
}

void readOther(TuningContext& ctx, char function, SourceRecord& into, const char* prefix)
{
    ctx.link->write(ctx.model().selectCommand(function), 4);
    ctx.link->busyWait(165);
    fillFromStatus(into, readStatus(ctx, 165));
    into.prefix = prefix;
}

}  // namespace

void showSourceKindControls(TuningContext& ctx, bool memory)
{
    ctx.setPopup(popup::Scan, memory);
    ctx.setPopup(popup::Service, !memory);
    ctx.panel.jumpButtonsEnabled = !memory;
    ctx.panel.kindButtonsEnabled = !memory;
}

void fullStatusPoll(TuningContext& ctx)
{
    TuningState& s = ctx.state;
    if (ctx.model().controls.antenna)
        pollAntennaAndPower(ctx);

    ctx.link->busyWait(165);
    const std::string status = readStatus(ctx, 165);
    // Without the status the other sources cannot be told apart: the poll stays owed.
    s.fullPollOwed = !status.starts_with("IF");
    fillFromStatus(s.active, status);

    if (const OtherSources* other = otherSourcesOf(s.active.function)) {
        s.active.prefix = other->activePrefix;
        readOther(ctx, other->first, s.first, other->firstPrefix);
        readOther(ctx, other->second, s.second, other->secondPrefix);
        ctx.link->write(ctx.model().selectCommand(s.active.function), 4);
        // "FR" also makes the radio transmit where it receives: a radio that was split
        // transmits on the other VFO again.
        const char receive = s.active.function;
        if (ctx.model().commands.vfo == radiolink::VfoCommands::FrFt && position(status, 33) == '1' &&
            receive != '2') {
            const std::string again = ctx.model().splitCommand(true, receive == '1' ? '0' : '1', receive);
            ctx.link->write(again, static_cast<int>(again.size()) + 1);
        }
    }

    s.tunable = s.active;
    s.tunableIndex = 0;
    ctx.panel.tunableButton = 0;
    refreshDisplay(ctx);

    showSourceKindControls(ctx, s.active.isMemory());
    ctx.focus(500);
    ctx.changed();
}

void activationPoll(TuningContext& ctx, bool mdiActivation)
{
    TuningState& s = ctx.state;
    if (s.fullPollOwed) {
        fullStatusPoll(ctx);
        return;
    }
    const std::string reply = readStatus(ctx, 185);
    const std::string field = radiolink::status::channelField(reply);
    s.currentChannelField = field;
    s.active.channelField = field;
    s.first.channelField = field;
    s.second.channelField = field;
    // The tunable copy too: the refresh writes it back over its source, and copy to
    // memory stores into the channel it names, which must be the one the radio is on.
    s.tunable.channelField = field;
    refreshDisplay(ctx);

    if (!s.tunable.isMemory()) {
        ctx.setPopup(popup::Service, true);
        ctx.setPopup(popup::Scan, false);
        ctx.setCommand(::ravtune::ui::cmd::Save, false);
        if (mdiActivation && !ctx.userBands->empty())
            ctx.setCommand(::ravtune::ui::cmd::ServiceUser, true);
        ctx.panel.jumpButtonsEnabled = true;
    } else {
        ctx.setPopup(popup::Scan, true);
        ctx.setPopup(popup::Service, false);
        ctx.setCommand(::ravtune::ui::cmd::Save, true);
        ctx.panel.jumpButtonsEnabled = false;
        if (mdiActivation)
            ctx.panel.kindButtonsEnabled = false;
    }
    ctx.setPopup(popup::Autoscroll, true);
    ctx.focus(500);
    ctx.changed();
}

}  // namespace ravtune::tuning
