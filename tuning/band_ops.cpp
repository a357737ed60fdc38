/*
 * Converts between the tuning window's source records and the band navigation's tune records, and
 * runs band lookups, Up/Down moves and service jumps through that conversion. Each move works on a
 * copy, writes the result back into the tunable record, sends the move's commands, refreshes the
 * display and puts focus on control 500.
 */
#include "tuning/band_ops.h"

#include "bands/send_commands.h"
#include "tuning/display_refresh.h"

namespace ravtune::tuning {

bands::TuneRecord toTuneRecord(const SourceRecord& r)
{
    // Positional initialisation, so the order must follow bands::TuneRecord's members.
    return {r.frequency, r.prefix, r.mode, r.kind, r.function, r.lower, r.upper, r.step, r.bandLabel};
}

void takeTuneRecord(SourceRecord& r, const bands::TuneRecord& t)
{
    r.frequency = t.frequency;
    r.prefix = t.prefix;
    r.mode = t.mode;
    r.kind = t.kind;
    r.function = t.function;
    r.lower = t.lower;
    r.upper = t.upper;
    r.step = t.step;
    r.bandLabel = t.label;
}

bands::NavContext navContext(const TuningContext& ctx)
{
    return {*ctx.userBands, ctx.settings.country, ctx.state.mwStep, ctx.model()};
}

void applyBandLookup(TuningContext& ctx, SourceRecord& t)
{
    takeTuneRecord(t, bands::bandLookup(*ctx.userBands, toTuneRecord(t), ctx.settings.country, ctx.state.mwStep,
                                        ctx.model()));
}

void applySubBandLookup(TuningContext& ctx, SourceRecord& t)
{
    takeTuneRecord(t, bands::subBandLookup(*ctx.userBands, toTuneRecord(t), ctx.settings.country,
                                           ctx.state.mwStep, ctx.model()));
}

void bandUpDown(TuningContext& ctx, bands::Direction direction)
{
    const bands::NavResult moved = bands::upDownMove(toTuneRecord(ctx.state.tunable), direction, navContext(ctx));
    // A move that did not act changes nothing and leaves focus where it is.
    if (!moved.acted)
        return;
    takeTuneRecord(ctx.state.tunable, moved.record);
    bands::sendCommands(*ctx.link, moved.commands);
    refreshDisplay(ctx);
    ctx.focus(500);
}

void serviceJump(TuningContext& ctx, int command)
{
    TuningState& s = ctx.state;
    // The spare keeps the record from before the jump, even when the jump does not act.
    s.spare = s.tunable;
    const bands::NavResult moved = bands::serviceMove(command, toTuneRecord(s.tunable), navContext(ctx));
    if (moved.acted) {
        // The frequency command, then the refresh's band lookup, then "md" when the
        // sub-band's mode differs from the one before the command.
        std::vector<bands::Command> commands = moved.commands;
        std::vector<bands::Command> modeCommands;
        // With three commands, the first is sent now and the other two after the refresh; with one
        // or none, nothing waits.
        if (commands.size() > 1) {
            modeCommands.assign(commands.begin() + 1, commands.end());
            commands.resize(1);
        }
        takeTuneRecord(s.tunable, moved.record);
        bands::sendCommands(*ctx.link, commands);
        refreshDisplay(ctx);
        bands::sendCommands(*ctx.link, modeCommands);
    }
    // Focus moves even when the jump did not act.
    ctx.focus(500);
}

}  // namespace ravtune::tuning
