/*
 * Runs a memory scan: the chosen parameters go into the scan state, and start runs one step at
 * once and then one per timer interval until stop. Each step runs scanStep on a copy of the state
 * through the session, then takes the copy back on the GUI side and selects the position it
 * returned in the channel list window.
 */
#include "memories/ui/scan_controller.h"

#include "session/radio_session.h"

#include "common/command_target.h"
#include "common/commands.h"
#include "common/ui/stop_dialog.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/select_channels_window.h"

namespace ravtune::memories {

ScanController::ScanController(session::RadioSession& session, const radiolink::RadioModel& model, ui::MenuStates* menus,
                               const ChannelList& radioList, std::function<ChannelListWindow*()> channelListWindow,
                               QWidget* frame)
    : QObject(frame),
      session_(session),
      model_(&model),
      menus_(menus),
      radioList_(radioList),
      channelListWindow_(std::move(channelListWindow)),
      frame_(frame)
{
    timer_.setObjectName(QStringLiteral("scanTimer1"));
    timer_.setTimerType(Qt::PreciseTimer);  // pause x 1024 ms, not "about"
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
}

SelectChannelsWindow* ScanController::openParameters()
{
    auto* window = new SelectChannelsWindow(*model_, radioList_, frame_);
    // The positions and pause are read from the window when it signals, not when it opens.
    connect(window, &SelectChannelsWindow::scanParametersChosen, this, [this, window] {
        takeParameters(window->selectedPositions(), window->pauseSeconds());
    });
    window->show();
    return window;
}

void ScanController::takeParameters(const std::vector<int>& positions, int pauseSeconds)
{
    takeScanParameters(state_, positions, pauseSeconds);
    // Start is enabled even with no positions; the pause is announced only when there are some.
    if (menus_)
        menus_->setCommandEnabled(ui::cmd::ScanStart, true);
    if (!positions.empty())
        Q_EMIT scanPauseChosen(state_.pause);
}

void ScanController::start()
{
    if (menus_) {
        menus_->setCommandEnabled(ui::cmd::ScanStart, false);
        menus_->setCommandEnabled(ui::cmd::ScanParameters, false);
    }
    // The window is looked up on each use and may be null.
    if (ChannelListWindow* w = channelListWindow_())
        w->setFocus();
    // A box closed by STOP may still await its deletion: always show a fresh one.
    if (!stopDialog_ || !stopDialog_->isVisible()) {
        stopDialog_ = new ui::StopDialog(ui::StopDialog::Kind::Scan, frame_);
        connect(stopDialog_, &ui::StopDialog::stopRequested, this, &ScanController::stop);
    }
    stopDialog_->show();
    running_ = true;
    // The first interval counts from the end of the first step's exchanges, as every
    // later one does (the timer's steps queue behind the one before).
    step([this] {
        // stop may have run while the first step waited on the radio; in that case the timer is
        // not started.
        if (running_)
            timer_.start(state_.intervalMs());
    });
}

void ScanController::step()
{
    step({});
}

void ScanController::step(std::function<void()> then)
{
    // The step works on a copy of the scan's state, taken back when it has ended.
    struct Step {
        ScanState state;
        std::optional<int> position;
    };
    session_.ask<Step>(
        [state = state_, model = model_](radiolink::RadioLink& link) mutable {
            Step step{state, {}};
            step.position = scanStep(step.state, link, *model);
            return step;
        },
        [this, then = std::move(then)](Step step) {
            // A reply that arrives after stop still updates state_ and the selection.
            state_ = step.state;
            if (step.position) {
                if (ChannelListWindow* w = channelListWindow_())
                    w->selectPosition(*step.position);
            }
            if (then)
                then();
        },
        this);
}

// Connected to the StopDialog's stopRequested; it re-enables the commands that start disabled.
void ScanController::stop()
{
    running_ = false;
    timer_.stop();
    if (stopDialog_)
        stopDialog_->close();
    if (menus_) {
        menus_->setCommandEnabled(ui::cmd::ScanStart, true);
        menus_->setCommandEnabled(ui::cmd::ScanParameters, true);
        menus_->setCommandEnabled(ui::cmd::AutoscrollStart, true);
    }
}

}  // namespace ravtune::memories
