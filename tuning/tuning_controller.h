#pragma once

#include <memory>

#include "bands/band_navigation.h"
#include "tuning/switch_ops.h"
#include "tuning/tune_ops.h"
#include "tuning/tuning_context.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravtune::tuning {

// The tuning window's behaviour without widgets: the window (and tests) call these
// for every click, scroll, hot key and frame request, and render panel() afterwards
// (or on hooks().panelChanged). Each call runs its radio exchanges to the end.
class TuningController {
public:
    // On a link of its own (a test, or a window with a link it keeps).
    TuningController(radiolink::RadioLink& link, TuningSettings settings, const bands::UserBands& userBands);
    // With no link: each operation hands in its own (useLink) for as long as it runs.
    TuningController(TuningSettings settings, const bands::UserBands& userBands);

    // Inside an operation: the link it runs on (null when it has ended).
    void useLink(radiolink::RadioLink* link) { ctx_.link = link; }

    TuningHooks& hooks() { return ctx_.hooks; }
    const Panel& panel() const { return ctx_.panel; }
    // A copy of the panel for the window to render; the menu changes go with it (and
    // so are made once).
    Panel takePanel()
    {
        Panel copy = ctx_.panel;
        ctx_.panel.menuChanges.clear();
        return copy;
    }
    const TuningState& state() const { return ctx_.state; }
    const TuningSettings& settings() const { return ctx_.settings; }
    const radiolink::RadioModel& model() const { return ctx_.model(); }

    // Status.
    void fullStatusPoll();
    // True when the active source already shows what a status reply says (frequency
    // after the FSK correction, mode, function, offset, channel).
    bool showsStatus(std::string_view statusReply, int rttyOffset) const;
    void reset();  // command 721: the full poll twice
    void activated(bool mdiActivation = true);
    void refresh();

    // Sources.
    void selectSource(char function);  // '0' VFO A, '1' VFO B, '2' memory
    void chooseTunable(int index);     // 607 -> 0, 608 -> 1, 609 -> 2
    std::optional<Notice> toggleSplit();
    void copyToVfo(char vfoFunction);
    void copyToMemory();

    // Tuning.
    void mainScroll(ScrollNotice notice, int position);
    void fineScroll(ScrollNotice notice, int position);
    void tuneWideband();
    void tuneOneMegahertz();
    void tuneBand();
    void tuneSubBand();
    void changeMode(std::optional<char> checkedDigit);
    void setMwStep(int khz);
    void bandUpDown(bands::Direction direction);
    void serviceJump(int command);

    // Switches.
    void ritOrFirstAntenna(bool checked);
    void xitOrSecondAntenna(bool checked);
    void toggleRitOrFirstAntenna();
    void toggleXitOrSecondAntenna();
    void transmitOrClocks();
    void openItOffset();
    void clockOrOffsetKey();
    void power(bool checked);
    void filterSwitch(Filter filter, bool checked);

    // Autoscroll: move the main position one step (wrapping), then tune without
    // touching the mode-kept flag.
    void autoscrollStep();
    int autoscrollIntervalMs() const { return ctx_.state.autoscrollInterval * 1024; }
    void setAutoscrollInterval(int seconds) { ctx_.state.autoscrollInterval = seconds; }

    // What the frame does to the window.
    void setCountry(std::string country) { ctx_.settings.country = std::move(country); }
    void setRttyOffset(int hz) { ctx_.settings.rttyOffset = hz; }
    // The frame's user band collection, when it hands over another one (the window
    // only reads it; it must outlive the window).
    void setUserBands(const bands::UserBands& userBands) { ctx_.userBands = &userBands; }
    // A copy of the frame's collection, kept here (the controller works on another thread
    // than the one that edits the frame's).
    void setUserBands(std::shared_ptr<const bands::UserBands> userBands)
    {
        ownedBands_ = std::move(userBands);
        ctx_.userBands = ownedBands_.get();
    }
    // The IT-offset window's value (1131): into the offset text of all four records;
    // with RIT on, a refresh.
    void setItOffset(int hz);
    // The passband windows' values; setOn checks the box without a command.
    void setFilterValue(Filter filter, int value, bool setOn) { tuning::setFilterValue(ctx_, filter, value, setOn); }
    // Keyboard tuning result (1135): 0..99 a channel, 100 and above a frequency in Hz.
    // rttyOffset is the frame's own (it is current even before command 717).
    void keyboardTune(int value, int rttyOffset);
    // The radio changed outside the program (followed, reported while minimised, or
    // changed by another program): the uncorrected status reply updates the sources,
    // keeping split's rows; rows and scale follow; nothing is sent. transmitReply: the
    // transmit VFO's frequency reply during split, when the change came with one.
    void outsideChange(std::string_view statusReply, std::string_view transmitReply = {});
    // Restore: band buttons 113 and 114 only when the active source is a VFO.
    void restoreJumpButtons();
    const SourceRecord& activeSource() const { return ctx_.state.active; }
    int mwStep() const { return ctx_.state.mwStep; }

private:
    TuningContext ctx_;
    std::shared_ptr<const bands::UserBands> ownedBands_;
};

}  // namespace ravtune::tuning
