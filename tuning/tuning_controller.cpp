/*
 * Owns the shared TuningContext and forwards each window action to the matching free function with
 * ctx_. The methods with their own bodies handle autoscroll, the IT offset value, keyboard tuning,
 * outside changes and comparing a status reply with the active source. All radio traffic goes
 * through ctx_.link. With the link-less constructor, useLink must hand in a link before any call
 * that talks to the radio. The model comes from the settings, and the band collection pointer from
 * the constructor or setUserBands.
 */
#include "tuning/tuning_controller.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"
#include "radiolink/status_reply.h"
#include "tuning/band_ops.h"
#include "tuning/display_refresh.h"
#include "tuning/outside_change.h"
#include "tuning/source_ops.h"
#include "tuning/status_poll.h"
#include "tuning/tune_step.h"

namespace ravtune::tuning {

TuningController::TuningController(radiolink::RadioLink& link, TuningSettings settings,
                                   const bands::UserBands& userBands)
    : ctx_(&link, std::move(settings), userBands)
{
}

TuningController::TuningController(TuningSettings settings, const bands::UserBands& userBands)
    : ctx_(nullptr, std::move(settings), userBands)
{
}

void TuningController::fullStatusPoll() { tuning::fullStatusPoll(ctx_); }

void TuningController::reset()
{
    // The same poll runs twice back to back; nothing else is cleared here.
    tuning::fullStatusPoll(ctx_);
    tuning::fullStatusPoll(ctx_);
}

void TuningController::activated(bool mdiActivation) { activationPoll(ctx_, mdiActivation); }
void TuningController::refresh() { refreshDisplay(ctx_); }

void TuningController::selectSource(char function) { tuning::selectSource(ctx_, function); }
void TuningController::chooseTunable(int index) { tuning::chooseTunable(ctx_, index); }
std::optional<Notice> TuningController::toggleSplit() { return tuning::toggleSplit(ctx_); }
void TuningController::copyToVfo(char vfoFunction) { tuning::copyToVfo(ctx_, vfoFunction); }
void TuningController::copyToMemory() { tuning::copyToMemory(ctx_); }

void TuningController::mainScroll(ScrollNotice notice, int position) { tuning::mainScroll(ctx_, notice, position); }
void TuningController::fineScroll(ScrollNotice notice, int position) { tuning::fineScroll(ctx_, notice, position); }
void TuningController::tuneWideband() { tuning::tuneWideband(ctx_); }
void TuningController::tuneOneMegahertz() { tuning::tuneOneMegahertz(ctx_); }
void TuningController::tuneBand() { tuning::tuneBand(ctx_); }
void TuningController::tuneSubBand() { tuning::tuneSubBand(ctx_); }
void TuningController::changeMode(std::optional<char> checkedDigit) { tuning::changeMode(ctx_, checkedDigit); }
void TuningController::setMwStep(int khz) { tuning::setMwStep(ctx_, khz); }
void TuningController::bandUpDown(bands::Direction direction) { tuning::bandUpDown(ctx_, direction); }
void TuningController::serviceJump(int command) { tuning::serviceJump(ctx_, command); }

void TuningController::ritOrFirstAntenna(bool checked) { tuning::ritOrFirstAntenna(ctx_, checked); }
void TuningController::xitOrSecondAntenna(bool checked) { tuning::xitOrSecondAntenna(ctx_, checked); }
void TuningController::toggleRitOrFirstAntenna() { tuning::toggleRitOrFirstAntenna(ctx_); }
void TuningController::toggleXitOrSecondAntenna() { tuning::toggleXitOrSecondAntenna(ctx_); }
void TuningController::transmitOrClocks() { tuning::transmitOrClocks(ctx_); }
void TuningController::openItOffset() { tuning::openItOffset(ctx_); }
void TuningController::clockOrOffsetKey() { tuning::clockOrOffsetKey(ctx_); }
void TuningController::power(bool checked) { tuning::power(ctx_, checked); }
void TuningController::filterSwitch(Filter filter, bool checked) { tuning::filterSwitch(ctx_, filter, checked); }

void TuningController::autoscrollStep()
{
    // The position moves first, then tuneStep runs directly, bypassing mainScroll's arming and its
    // modeKept clear.
    ctx_.panel.main.setPosition(nextAutoscrollPosition(ctx_.panel.main.pos, ctx_.state.tunable));
    tuning::tuneStep(ctx_);
}

void TuningController::setItOffset(int hz)
{
    // The decimal text goes through cut with 5 before it is stored. The spare record is not
    // touched.
    const std::string text = cut(std::to_string(hz), 5);
    TuningState& s = ctx_.state;
    for (SourceRecord* r : {&s.tunable, &s.active, &s.first, &s.second})
        r->offset = text;
    // Without RIT, the offset is stored but the display is not redrawn.
    if (s.rit)
        refreshDisplay(ctx_);
}

void TuningController::keyboardTune(int value, int rttyOffset)
{
    TuningState& s = ctx_.state;
    // Negative values are dropped with nothing sent.
    if (value < 0)
        return;
    if (value <= 99) {
        // A channel is selected with mc plus the model's channel field for that number.
        const std::string field = ctx_.model().channelFieldFor(value);
        ctx_.link->write("mc" + field + ";", 6);
        // Every memory record names the new channel, so the refresh reads that one.
        for (SourceRecord* r : {&s.active, &s.first, &s.second, &s.tunable})
            if (r->isMemory())
                r->channelField = field;
        // If the active source is not memory, selecting memory ('2') takes over; if memory is
        // already active, only a redraw is needed.
        if (!s.active.isMemory())
            tuning::selectSource(ctx_, '2');
        else
            refreshDisplay(ctx_);
        return;
    }
    // A frequency typed while a memory is active first selects VFO A ('0'), so the command uses
    // the new active source's prefix.
    if (s.active.isMemory())
        tuning::selectSource(ctx_, '0');
    // Example: 14085000 in a mode that takes the offset, with rttyOffset 170, sends 00014085170,
    // while the records show 00014085000.
    const long long sent = static_cast<long long>(value) + (takesRttyOffset(s.active.mode) ? rttyOffset : 0);
    ctx_.link->write(s.active.prefix + zeroPadded(sent, 11) + ";", 14);
    // The source the command tuned shows the typed frequency, and so does the
    // tunable copy when it is that source.
    const std::string shown = zeroPadded(value, 11);
    s.active.frequency = shown;
    // The tunable copy follows only when it is the active source (index 0).
    if (s.tunableIndex == 0)
        s.tunable.frequency = shown;
    refreshDisplay(ctx_);
}

void TuningController::outsideChange(std::string_view statusReply, std::string_view transmitReply)
{
    takeOutsideStatus(ctx_, statusReply, transmitReply);
}

bool TuningController::showsStatus(std::string_view statusReply, int rttyOffset) const
{
    // The reply gets the same FSK correction as the switch read-back, and all five fields must
    // match.
    const std::string work = radiolink::applyFskCorrection(statusReply, rttyOffset);
    const SourceRecord& a = ctx_.state.active;
    return a.function == radiolink::status::functionDigit(work) &&
           a.frequency == radiolink::status::frequencyText(work) && a.mode == radiolink::status::modeDigit(work) &&
           a.offset == radiolink::status::offsetText(work) && a.channelField == radiolink::status::channelField(work);
}

void TuningController::restoreJumpButtons()
{
    // Jump buttons are enabled only when the active source is a VFO; changed() re-renders them.
    ctx_.panel.jumpButtonsEnabled = !ctx_.state.active.isMemory();
    ctx_.changed();
}

}  // namespace ravtune::tuning
