/*
 * Turns the window's switch controls into radio commands: each public function sets the panel
 * flag, writes a short command through ctx.link, and then re-renders through ctx.changed() or
 * redraws through refreshDisplay. The model's control flags decide whether the RIT/XIT pair
 * selects antennas and whether the transmit button opens the clocks instead. RIT and XIT go
 * through sendSet: if it fails, the panel flag is put back, and if it succeeds, a status read
 * updates the tunable record's text. Filter values are kept in the tuning state and reach the
 * radio only when a filter box is switched.
 */
#include "tuning/switch_ops.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"
#include "tuning/display_refresh.h"
#include "tuning/radio_sets.h"

#include <algorithm>

namespace ravtune::tuning {

namespace {

// On the receiver 610 and 611 choose the antenna; elsewhere they are RIT and XIT.
bool antennaSwitches(const TuningContext& ctx)
{
    return ctx.model().controls.antenna;
}

// The receiver's 118 opens its clocks; elsewhere it switches transmit and receive.
bool clocksButton(const TuningContext& ctx)
{
    return ctx.model().controls.clocks;
}

// Antenna 1 and 2 are radio buttons: one checked clears the other.
void setAntennaChecks(TuningContext& ctx, bool one, bool two)
{
    ctx.panel.ritOrFirstAntennaOn = one;
    ctx.panel.xitOrSecondAntennaOn = two;
}

std::string readBackStatus(TuningContext& ctx)
{
    // The wait on the link comes between the set command just sent and the IF; query. The reply
    // passes through applyFskCorrection with the settings' RTTY offset before callers read
    // frequency and offset text from it.
    ctx.link->busyWait(165);
    return radiolink::applyFskCorrection(ctx.link->ask("IF;", 4, 165), ctx.settings.rttyOffset);
}

// HiCut and LoCut have their own fields; any other Filter value lands in passband.
int& valueOf(TuningState& s, Filter f)
{
    return f == Filter::HiCut ? s.hiCut : f == Filter::LoCut ? s.loCut : s.passband;
}

// The same mapping for the panel's boxes, with vbt taking every filter that is not HiCut or LoCut.
bool& boxOf(Panel& p, Filter f)
{
    return f == Filter::HiCut ? p.hiCut : f == Filter::LoCut ? p.loCut : p.vbt;
}

}  // namespace

void ritOrFirstAntenna(TuningContext& ctx, bool checked)
{
    // On an antenna radio, checking selects antenna 1 and clears antenna 2. Only checking sends
    // an1;: unchecking just clears the box and sends nothing.
    if (antennaSwitches(ctx)) {
        if (checked)
            setAntennaChecks(ctx, true, false);
        else
            ctx.panel.ritOrFirstAntennaOn = false;
        if (checked)
            ctx.link->write("an1;", 4);
        ctx.changed();
        return;
    }
    // The box is set before the command so that a failed sendSet can put back !checked and
    // re-render.
    ctx.panel.ritOrFirstAntennaOn = checked;
    if (!sendSet(ctx, checked ? "rt1;" : "rt0;", 4)) {
        ctx.panel.ritOrFirstAntennaOn = !checked;
        ctx.changed();
        return;
    }
    // state.rit changes only after the radio accepted the command. setItOffset reads it to decide
    // whether to redraw.
    ctx.state.rit = checked;
    const std::string reply = readBackStatus(ctx);
    ctx.state.tunable.frequency = radiolink::status::frequencyText(reply);
    ctx.state.tunable.offset = radiolink::status::offsetText(reply);
    refreshDisplay(ctx);
}

void xitOrSecondAntenna(TuningContext& ctx, bool checked)
{
    // Mirrors ritOrFirstAntenna, but only the offset text is read back, no rit-like flag is kept,
    // and the end is a re-render instead of a display refresh.
    if (antennaSwitches(ctx)) {
        if (checked)
            setAntennaChecks(ctx, false, true);
        else
            ctx.panel.xitOrSecondAntennaOn = false;
        if (checked)
            ctx.link->write("an2;", 4);
        ctx.changed();
        return;
    }
    ctx.panel.xitOrSecondAntennaOn = checked;
    if (!sendSet(ctx, checked ? "xt1;" : "xt0;", 4)) {
        ctx.panel.xitOrSecondAntennaOn = !checked;
        ctx.changed();
        return;
    }
    const std::string reply = readBackStatus(ctx);
    ctx.state.tunable.offset = radiolink::status::offsetText(reply);
    ctx.changed();
}

void toggleRitOrFirstAntenna(TuningContext& ctx)
{
    // The new state is the inverse of the box, so a hot key takes the same path as a click.
    ritOrFirstAntenna(ctx, !ctx.panel.ritOrFirstAntennaOn);
}

void toggleXitOrSecondAntenna(TuningContext& ctx)
{
    xitOrSecondAntenna(ctx, !ctx.panel.xitOrSecondAntennaOn);
}

void transmitOrClocks(TuningContext& ctx)
{
    // When the clocks hook is unset, this does nothing at all.
    if (clocksButton(ctx)) {
        if (ctx.hooks.openClocks)
            ctx.hooks.openClocks();
        return;
    }
    TuningState& s = ctx.state;
    // The toggle follows state.transmit, not the picture flag. Going to transmit, the panel is
    // updated before tx; is written; going back, rx; is written first.
    if (!s.transmit) {
        s.transmit = true;
        ctx.panel.transmitPicture = true;
        ctx.changed();
        ctx.link->write("tx;", 4);
    } else {
        ctx.link->write("rx;", 4);
        s.transmit = false;
        ctx.panel.transmitPicture = false;
        ctx.changed();
    }
}

void openItOffset(TuningContext& ctx)
{
    if (ctx.hooks.openItOffset)
        ctx.hooks.openItOffset();
}

void clockOrOffsetKey(TuningContext& ctx)
{
    // On a clocks radio this lands in transmitOrClocks' clocks branch, so this key never switches
    // transmit.
    if (clocksButton(ctx))
        transmitOrClocks(ctx);
    else
        openItOffset(ctx);
}

void power(TuningContext& ctx, bool checked)
{
    // The box is set and ps1;/ps0; written, with no read-back and no changed() call.
    ctx.panel.power = checked;
    ctx.link->write(checked ? "ps1;" : "ps0;", 4);
}

void filterSwitch(TuningContext& ctx, Filter filter, bool checked)
{
    boxOf(ctx.panel, filter) = checked;
    // Unchecking sends 00, e.g. VB00;, while the stored value stays in state for the next time the
    // box is checked.
    const char* letters = filter == Filter::HiCut ? "SH" : filter == Filter::LoCut ? "SL" : "VB";
    // Two digits: the setting windows give 0..31; anything else is kept within two digits.
    const int value = checked ? std::clamp(valueOf(ctx.state, filter), 0, 99) : 0;
    ctx.link->write(letters + zeroPadded(value, 2) + ";", 5);  // SH07;
}

void setFilterValue(TuningContext& ctx, Filter filter, int value, bool setOn)
{
    // The value is only stored: it reaches the radio on the next filterSwitch that checks the box.
    // With setOn false, the box and panel are left untouched.
    valueOf(ctx.state, filter) = value;
    if (setOn) {
        boxOf(ctx.panel, filter) = true;
        ctx.changed();
    }
}

}  // namespace ravtune::tuning
