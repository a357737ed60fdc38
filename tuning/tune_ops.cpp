/*
 * Handles the main and fine scroll bars, the range buttons and the mode buttons. computeTuneStep
 * and computeFineStep turn a bar position into a command and an updated tunable record; the
 * command is written to the link, and refreshDisplay redraws from the new state. The range buttons
 * change the tunable record's kind and move the main bar so its position matches the current
 * frequency under the new range.
 */
#include "tuning/tune_ops.h"

#include "tuning/radio_sets.h"

#include "radiolink/radio_link.h"
#include "tuning/display_refresh.h"
#include "tuning/tune_step.h"

namespace ravtune::tuning {

void tuneStep(TuningContext& ctx)
{
    TuningState& s = ctx.state;
    // The transmit side of a split memory channel has no command of its own: it is
    // not tuned, and the refresh shows it as the radio has it.
    if (!tuningSplitMemoryTransmit(s)) {
        const TuneStep step = computeTuneStep(s.tunable, ctx.panel.main.pos, ctx.model(), ctx.settings.rttyOffset);
        s.tunable = step.tuned;
        ctx.link->write(step.command, static_cast<int>(step.command.size()));
    }
    refreshDisplay(ctx);
    ctx.changed();
}

void mainScroll(TuningContext& ctx, ScrollNotice notice, int position)
{
    if (notice == ScrollNotice::ThumbTrack)
        return;
    TuningState& s = ctx.state;
    ctx.panel.main.setPosition(position);
    // A drag is ignored. The first other notice only arms, and every later one tunes, since armed
    // is not cleared here.
    if (!s.armed) {
        s.armed = true;
        return;
    }
    // A hand scroll clears modeKept. Autoscroll calls tuneStep directly, which skips this line.
    s.tunable.modeKept = false;
    tuneStep(ctx);
}

void fineScroll(TuningContext& ctx, ScrollNotice notice, int position)
{
    if (notice == ScrollNotice::ThumbTrack)
        return;
    ctx.panel.fine.setPosition(position);
    const FineStep step = computeFineStep(ctx.state.tunable, ctx.panel.fine.pos, ctx.settings.rttyOffset);
    ctx.state.tunable = step.tuned;
    // A memory source gets no command, but the record is still copied back and the display
    // redrawn.
    if (step.command)
        ctx.link->write(*step.command, static_cast<int>(step.command->size()));
    refreshDisplay(ctx);
}

void tuneWideband(TuningContext& ctx)
{
    SourceRecord& t = ctx.state.tunable;
    t.kind = 'f';
    // With step 1, the main position is the kHz value itself.
    t.step = 1;
    ctx.panel.main.setPosition(khzOf(t));
    refreshDisplay(ctx);
    ctx.focus(500);
}

void tuneOneMegahertz(TuningContext& ctx)
{
    SourceRecord& t = ctx.state.tunable;
    t.kind = 'm';
    const int k = khzOf(t);
    // The range is centred on the current kHz, e.g. 7050 gives 6550..7550. Below 500 the lower
    // limit is negative, and computeTuneStep clamps values at 0.
    t.lower = k - 500;
    t.upper = k + 500;
    refreshDisplay(ctx);
    ctx.panel.main.setPosition(k);
    ctx.focus(500);
    ctx.changed();
}

namespace {

void tuneBandKind(TuningContext& ctx, char kind)
{
    SourceRecord& t = ctx.state.tunable;
    t.kind = kind;
    refreshDisplay(ctx);
    // The refresh runs first, so the position uses t.step as the refresh leaves it; a step of 0 or
    // less divides by 1.
    ctx.panel.main.setPosition(khzOf(t) / (t.step > 0 ? t.step : 1));
    ctx.focus(500);
    ctx.changed();
}

}  // namespace

void tuneBand(TuningContext& ctx)
{
    tuneBandKind(ctx, 'b');
}

void tuneSubBand(TuningContext& ctx)
{
    tuneBandKind(ctx, 's');
}

void changeMode(TuningContext& ctx, std::optional<char> checkedDigit)
{
    SourceRecord& t = ctx.state.tunable;
    // A memory source is marked modeKept even when the mode stays the same.
    if (t.isMemory())
        t.modeKept = true;
    const char m = checkedDigit.value_or(t.mode);
    // No checked button, or the same digit: only a re-render, nothing sent.
    if (m == t.mode) {
        ctx.changed();
        return;
    }
    t.mode = m;
    // Sent as the button names it, with a trailing NUL on the older radios.
    if (!sendSet(ctx, std::string{'m', 'd', m, ';'}, 5))
        return;  // the refusal took the radio's real state
    refreshDisplay(ctx);
}

void setMwStep(TuningContext& ctx, int khz)
{
    // Only stored and redrawn; nothing goes to the radio.
    ctx.state.mwStep = khz;
    refreshDisplay(ctx);
}

}  // namespace ravtune::tuning
