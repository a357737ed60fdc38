/*
 * Carries out the frame's keyboard tuning, log entry and log window commands, and opens the
 * clocks, IT offset and passband windows the tuning window asks for. The session, model,
 * configuration and user bands are read through the pointers in Radio at each use. The tuning
 * window is reached only through a guarded pointer, so each step that needs it checks first. A log
 * entry starts with an asynchronous status read on the session and ends in logEntryDone, which
 * adds the line to the log window only while that window is open.
 */
#include "app/frame_auxiliary.h"

#include "bands/band_navigation.h"
#include "common/commands.h"
#include "radiolink/radio_link.h"
#include "session/radio_session.h"
#include "tuning/band_ops.h"
#include "tuning/source_record.h"
#include "tuning/ui/tuning_window.h"
#include "windows/it_offset.h"
#include "windows/log_entry.h"
#include "windows/log_line.h"
#include "windows/ui/clocks_window.h"
#include "windows/ui/it_offset_window.h"
#include "windows/ui/keyboard_tuning_dialog.h"
#include "windows/ui/log_comment_dialog.h"
#include "windows/ui/log_window.h"
#include "windows/ui/passband_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ravtune::app {

FrameAuxiliary::FrameAuxiliary(Context context, Radio radio, QObject* parent)
    : QObject(parent), ctx_(std::move(context)), radio_(radio)
{
    // Empty dialog functions are filled with the real modal dialogs; the keyboard dialog is given
    // the context's message box function.
    if (!ctx_.askKeyboard) {
        ctx_.askKeyboard = [this](const radiolink::RadioModel& model, int lastValue, QWidget* p) {
            return windows::KeyboardTuningDialog::ask(model, lastValue, p, ctx_.messageBox);
        };
    }
    if (!ctx_.askComment)
        ctx_.askComment = [](QWidget* p) { return windows::LogCommentDialog::ask(p); };
}

tuning::ui::TuningWindow* FrameAuxiliary::tuningWindow() const
{
    return tuning_.data();
}

windows::LogWindow* FrameAuxiliary::logWindow() const
{
    return log_.data();
}

void FrameAuxiliary::setTuningWindow(tuning::ui::TuningWindow* window)
{
    tuning_ = window;
    if (!window)
        return;
    connect(window, &tuning::ui::TuningWindow::clocksRequested, this, &FrameAuxiliary::openClocks);
    connect(window, &tuning::ui::TuningWindow::itOffsetRequested, this, &FrameAuxiliary::openItOffset);
    connect(window, &tuning::ui::TuningWindow::passbandRequested, this, &FrameAuxiliary::openPassband);
}

bool FrameAuxiliary::handleCommand(int command)
{
    switch (command) {
    case ui::cmd::KeyboardTuning: keyboardTuning(); return true;
    case ui::cmd::LogEnter: logEntry(); return true;
    case ui::cmd::LogOpen: openLog(); return true;
    default: return false;
    }
}

void FrameAuxiliary::keyboardTuning()
{
    // The dialog starts from the value entered last time, and the new value is remembered even
    // when there is no tuning window to tune.
    const std::optional<windows::KeyboardEntry> entry =
        ctx_.askKeyboard(**radio_.model, keyboardValue_, ctx_.frame);
    if (!entry)
        return;
    keyboardValue_ = entry->value;
    // Without a tuning window (a setup that stopped early) there is nothing to tune.
    if (tuning_)
        tuning_->keyboardTune(entry->value, radio_.config->rttyOffset);
}

const radiolink::RadioModel& FrameAuxiliary::model() const
{
    // Falls back to the row for code 0 while the frame's model pointer, or the model it points to,
    // is still null.
    return radio_.model && *radio_.model ? **radio_.model : radiolink::radioModelFor(0);
}

std::string FrameAuxiliary::bandForLog(const std::string& correctedReply) const
{
    // The lookup runs on a copy of the active source brought up to date by the reply,
    // so the tuning window's own records are left as they were.
    tuning::SourceRecord copy = tuning_ ? tuning_->activeSource() : tuning::SourceRecord{};
    tuning::fillFromStatus(copy, correctedReply);
    // Without a tuning window the lookup uses an mwStep of 10.
    const int mwStep = tuning_ ? tuning_->shownState().mwStep : 10;
    const bands::TuneRecord looked =
        bands::bandLookup(*radio_.userBands, tuning::toTuneRecord(copy), radio_.config->country, mwStep,
                          model());
    return looked.label;
}

void FrameAuxiliary::logEntry()
{
    const windows::Configuration& config = *radio_.config;
    const windows::UtcClock utc(radio_.session->link().clock(), config.utcOffset);
    const radiolink::LocalDateTime at = utc.now();
    // The status is read as an operation of the session; the band, the comment and the
    // file follow here once it has come.
    radio_.session->ask<std::string>(windows::readLogStatus, [this, utc, at](std::string reply) {
        // The band lookup and the comment dialog are handed to completeLogEntry as callbacks
        // rather than run here.
        windows::LogEntryRequest request{radio_.session->link(),
                                         radio_.config->rttyOffset,
                                         utc,
                                         [this](const std::string& r) { return windows::LogBand(bandForLog(r)); },
                                         [this] { return ctx_.askComment(ctx_.frame); }};
        request.reversedModeNames = model().reversedModeNames;
        logEntryDone(windows::completeLogEntry(request, at, reply));
    }, this);
}

void FrameAuxiliary::logEntryDone(const windows::LogEntryResult& result)
{
    switch (result.status) {
    case windows::LogEntryResult::Status::Written:
        // logOpen_ goes false on logWindowClosed, and log_ becomes null once the window is
        // destroyed; either way the written line is not shown.
        if (logOpen_ && log_)
            log_->appendEntry(result.line);
        break;
    case windows::LogEntryResult::Status::Cancelled:
        break;
    // NoReply and WriteFailed both show result.error in a critical box; Cancelled shows nothing.
    case windows::LogEntryResult::Status::NoReply:
    case windows::LogEntryResult::Status::WriteFailed:
        ctx_.messageBox(ctx_.frame, {QMessageBox::Critical, QStringLiteral("ERROR"),
                                     QString::fromStdString(result.error), QMessageBox::Ok});
        break;
    }
}

void FrameAuxiliary::openLog()
{
    // When open returns null, log_ and logOpen_ stay as they were.
    windows::LogWindow* window = windows::LogWindow::open(windows::kLogFileName, ctx_.menus, ctx_.messageBox);
    if (!window)
        return;
    log_ = window;
    logOpen_ = true;
    connect(window, &windows::LogWindow::logWindowClosed, this, [this] { logOpen_ = false; });
    QMdiSubWindow* sub = ctx_.mdi->addSubWindow(window);
    // The sub-window and the log window it holds are deleted on close, which log_ then reads as
    // null.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(800, 436);
    window->show();
}

void FrameAuxiliary::openClocks()
{
    // Each request makes a new clocks window, a child of the frame, outside the MDI area.
    auto* window = new windows::ClocksWindow(*radio_.session, radio_.config->utcOffset, ctx_.frame);
    window->show();
}

void FrameAuxiliary::openItOffset()
{
    const std::string offsetText = tuning_ ? tuning_->activeSource().offset : std::string();
    // The slider reaches as far as the radio's own RIT/XIT range.
    auto* window = new windows::ItOffsetWindow(*radio_.session, windows::itOffsetFromText(offsetText), ctx_.frame,
                                               model().itOffsetLimitHz());
    connect(window, &windows::ItOffsetWindow::itOffsetChosen, this, [this](int hz) {
        if (tuning_)
            tuning_->setItOffset(hz);
    });
    window->show();
}

void FrameAuxiliary::openPassband(radiolink::Filter filter)
{
    // The value remembered for this filter is used only when there is no tuning window; otherwise
    // the tuning window's shown hiCut, loCut or passband replaces it.
    int value = filterValues_[static_cast<std::size_t>(filter)];
    if (tuning_) {
        const auto& state = tuning_->shownState();
        switch (filter) {
        case radiolink::Filter::HiCut: value = state.hiCut; break;
        case radiolink::Filter::LoCut: value = state.loCut; break;
        case radiolink::Filter::Passband: value = state.passband; break;
        }
    }
    auto* window = new windows::PassbandWindow(filter, **radio_.model, value, ctx_.frame);
    connect(window, &windows::PassbandWindow::valueChosen, this,
            [this, filter](int v, bool setOn) { passbandResult(filter, v, setOn); });
    window->show();
}

void FrameAuxiliary::passbandResult(radiolink::Filter filter, int value, bool setOn)
{
    // The chosen value is cut to a signed 16-bit number before it is stored and passed on, so
    // 40000 becomes 40000 - 65536 = -25536.
    const int stored = static_cast<std::int16_t>(value);
    filterValues_[static_cast<std::size_t>(filter)] = stored;
    if (tuning_)
        tuning_->setFilterValue(filter, stored, setOn);
}

}  // namespace ravtune::app
