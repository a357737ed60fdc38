#include "tuning/outside_change.h"

#include "radiolink/status_reply.h"
#include "tuning/display_refresh.h"
#include "tuning/source_record.h"

#include <string>

namespace ravtune::tuning {

namespace {

// The record takes the status; its scale stays where a new frequency still lies on it
// (a band scale looks its band up again), else it is the wideband scale.
void fill(SourceRecord& record, const std::string& status)
{
    const SourceRecord before = record;
    fillFromStatus(record, status);
    if (!record.isVfo())
        return;
    const int khz = khzOf(record);
    const bool onScale = khz >= before.lower && khz <= before.upper;
    if (before.kind == 'b' || before.kind == 's' || (before.kind == 'm' && onScale)) {
        // A sub-band scale would send its mode: the band scale around it instead.
        record.kind = before.kind == 'm' ? 'm' : 'b';
        record.step = before.step;
        record.lower = before.lower;
        record.upper = before.upper;
        record.bandLabel = before.bandLabel;
    }
}

}  // namespace

void takeOutsideStatus(TuningContext& ctx, std::string_view statusReply)
{
    TuningState& s = ctx.state;
    const std::string status = radiolink::applyFskCorrection(statusReply, ctx.settings.rttyOffset);
    const char function = radiolink::status::functionDigit(status);
    if (function < '0' || function > '2')
        return;
    int changed = -1;
    if (s.split) {
        for (int i : {1, 2, 0})
            if (s.source(i).function == function) {
                changed = i;
                break;
            }
    } else {
        if (s.first.function == function)
            swapThroughSpare(s, s.first, s.active);
        else if (s.second.function == function)
            swapThroughSpare(s, s.second, s.active);
        if (s.active.function == function)
            changed = 0;
        // The tunable copy belongs to the left row again, as after choosing a source.
        if (changed == 0 && s.tunableIndex != 0) {
            s.tunableIndex = 0;
            ctx.panel.tunableButton = 0;
        }
    }
    if (changed < 0)
        return;
    fill(s.source(changed), status);
    if (changed == s.tunableIndex)
        s.tunable = s.source(changed);
    refreshDisplay(ctx, false);
}

}  // namespace ravtune::tuning
