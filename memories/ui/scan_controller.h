#pragma once

#include "memories/channel_list.h"
#include "memories/scan_state.h"

#include "common/ui/stop_dialog.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

namespace ravtune::ui {
class MenuStates;
}  // namespace ravtune::ui
namespace ravtune::radiolink {
class RadioLink;
}
namespace ravtune::session {
class RadioSession;
}

namespace ravtune::memories {

class ChannelListWindow;
class SelectChannelsWindow;

// The scan: Set Parameters (731) opens Select Channels, its choice (message 1024) fills
// the scan table, Start (732) shows the STOP box "S1" and steps the radio through the
// table on timer 1 every pause x 1024 ms until STOP.
class ScanController : public QObject {
    Q_OBJECT
public:
    // channelListWindow gives the channel list window, or nullptr once the user closed it.
    ScanController(session::RadioSession& session, const radiolink::RadioModel& model, ui::MenuStates* menus, const ChannelList& radioList,
                   std::function<ChannelListWindow*()> channelListWindow, QWidget* frame);

    // 731: opens the Select Channels window.
    SelectChannelsWindow* openParameters();
    // 1024: the chosen channels (list positions, ascending) and pause.
    void takeParameters(const std::vector<int>& positions, int pauseSeconds);
    // 732.
    void start();
    // STOP of "S1".
    void stop();
    void setModel(const radiolink::RadioModel& model) { model_ = &model; }

    // From Start to STOP (the timer starts once the first step has ended).
    bool running() const { return running_; }
    const ScanState& state() const { return state_; }
    QTimer& timer() { return timer_; }  // timer 1
    ui::StopDialog* stopDialog() const { return stopDialog_; }

public Q_SLOTS:
    // One scan step (timer 1).
    void step();

Q_SIGNALS:
    // Channels were chosen with this pause; autoscroll takes the same interval.
    void scanPauseChosen(int pauseSeconds);

private:
    // One step; then (optional) on the GUI thread once its exchanges have ended.
    void step(std::function<void()> then);

    session::RadioSession& session_;
    const radiolink::RadioModel* model_;
    ui::MenuStates* menus_;
    const ChannelList& radioList_;
    std::function<ChannelListWindow*()> channelListWindow_;
    QWidget* frame_;
    ScanState state_;
    QTimer timer_;
    bool running_ = false;
    QPointer<ui::StopDialog> stopDialog_;
};

}  // namespace ravtune::memories
