#include "tuning/outside_change.h"

#include "radiolink/status_reply.h"
#include "common/decimal.h"
#include "tuning/display_refresh.h"
#include "tuning/source_ops.h"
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

// The source the radio works from becomes the active row, as a click on it would make it.
void makeActive(TuningContext& ctx, char function)
{
    TuningState& s = ctx.state;
    if (s.first.function == function)
        swapThroughSpare(s, s.first, s.active);
    else if (s.second.function == function)
        swapThroughSpare(s, s.second, s.active);
    // The tunable copy belongs to the left row again, as after choosing a source.
    if (s.active.function == function && s.tunableIndex != 0) {
        s.tunableIndex = 0;
        ctx.panel.tunableButton = 0;
    }
}

// During split, the transmit VFO's frequency reply ("FB00007074000;") goes to its row; a
// status read while the radio was on that VFO (a client set its mode there) goes to it whole.
void takeTransmitFrequency(TuningContext& ctx, std::string_view reply)
{
    TuningState& s = ctx.state;
    if (s.split && reply.starts_with("IF")) {
        const std::string status = radiolink::applyFskCorrection(reply, ctx.settings.rttyOffset);
        const char function = radiolink::status::functionDigit(status);
        for (int i : {2, 1}) {
            if (s.source(i).function != function || function == '2')
                continue;
            fill(s.source(i), status);
            if (i == s.tunableIndex)
                s.tunable = s.source(i);
            return;
        }
        return;
    }
    if (!s.split || reply.size() != 14 || reply[0] != 'F' || (reply[1] != 'A' && reply[1] != 'B'))
        return;
    const char function = reply[1] == 'A' ? '0' : '1';
    for (int i : {2, 1}) {
        SourceRecord& r = s.source(i);
        if (r.function != function)
            continue;
        long long hz = toNumber(reply.substr(2, 11));
        if (radiolink::isFskCorrected(r.mode))
            hz -= ctx.settings.rttyOffset;
        r.frequency = zeroPadded(hz, 11);
        if (i == s.tunableIndex)
            s.tunable = r;
        return;
    }
}

}  // namespace

void takeOutsideStatus(TuningContext& ctx, std::string_view statusReply, std::string_view transmitReply)
{
    TuningState& s = ctx.state;
    const std::string status = radiolink::applyFskCorrection(statusReply, ctx.settings.rttyOffset);
    const char function = radiolink::status::functionDigit(status);
    if (function < '0' || function > '2')
        return;
    // Transmitting and split (positions 29 and 33) as the radio has them; a reply cut
    // before them leaves both as they are.
    const bool whole = status.size() >= 33;
    const bool radioSplit = radiolink::position(status, 33) == '1';
    if (whole && !ctx.model().controls.clocks) {  // the receiver's 118 opens its clocks
        s.transmit = radiolink::position(status, 29) == '1';
        ctx.panel.transmitPicture = s.transmit;
    }
    if (whole && radioSplit != s.split) {
        // Split starts from the receiving source as the active one, as with the S button.
        if (radioSplit)
            makeActive(ctx, function);
        showRadioSplit(ctx, radioSplit);
    }
    int changed = -1;
    if (s.split) {
        for (int i : {1, 2, 0})
            if (s.source(i).function == function) {
                changed = i;
                break;
            }
    } else {
        makeActive(ctx, function);
        if (s.active.function == function)
            changed = 0;
    }
    if (changed >= 0) {
        fill(s.source(changed), status);
        if (changed == s.tunableIndex)
            s.tunable = s.source(changed);
    }
    takeTransmitFrequency(ctx, transmitReply);
    refreshDisplay(ctx, false);
}

}  // namespace ravtune::tuning
