#pragma once

#include "app/frame_environment.h"
#include "app/frame_settings.h"
#include "memories/channel_list.h"
#include "radiolink/radio_link.h"
#include "radiolink/traffic_trace.h"
#include "session/radio_session.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace ravtune::memories {
class MemoryCommands;
}

namespace ravtune::tuning::ui {
class TuningWindow;
}

namespace ravtune::session {
class Following;
class GuiRelay;
class IconicPoll;
class LinkKeeping;
class RadioSharing;
}  // namespace ravtune::session

namespace ravtune::app {

class FrameAuxiliary;
class FrameMenu;
class HelpViewer;
class NoRadioPanel;
class StartUp;
class TrafficWindow;

// The main frame: owns the radio session, the model code and the shared settings,
// creates the other windows, routes commands, and shows the radio in its icon and
// title. Everything that reaches the radio is an operation of the session.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    MainFrame(FrameOptions options, FrameEnvironment env);
    ~MainFrame() override;

    // The program's start-up, run once after the window exists. Returns when it has
    // finished or stopped early; setupFinished() says which.
    void setup();

    // Routes a menu or accelerator command: the active child first, then the frame.
    void routeCommand(int command);

    // While minimised: one iconic poll (the idle time runs them one after another).
    void iconicPoll();
    // What the connection timer runs: a reopen or an "ID;" probe when one is due.
    void connectionTick();
    // What the follow timer runs each second: one status read while idle, shown when
    // the radio's front panel has changed something.
    void followTick();
    session::LinkKeeping* connection() const { return keeping_; }
    session::RadioSession& session() { return *session_; }
    TrafficWindow* trafficWindow() const;

    FrameMenu& menu() { return *menu_; }
    QMdiArea* mdiArea() const { return mdi_; }
    radiolink::RadioLink* link() const { return &session_->link(); }
    const radiolink::RadioModel& model() const { return *settings_.model; }
    int rttyOffset() const { return settings_.config.rttyOffset; }
    const windows::Configuration& configuration() const { return settings_.config; }
    const bands::UserBands& userBands() const { return settings_.userBands; }
    const Profile& profile() const { return settings_.profile; }
    const memories::ChannelList& radioChannels() const { return radioChannels_; }
    memories::MemoryCommands* memoryCommands() const { return memories_.get(); }
    tuning::ui::TuningWindow* tuningWindow() const;
    FrameAuxiliary* auxiliary() const { return aux_; }
    NoRadioPanel* noRadioPanel() const { return noRadio_; }
    const std::string& lastStatus() const { return lastStatus_; }
    int exitStatus() const;
    HelpViewer* helpViewer() const;
    session::RadioSharing* radioSharing() const { return sharing_; }

Q_SIGNALS:
    void setupFinished(bool radioReady);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool handleFrameCommand(int command);
    void showMessage(QMessageBox::Icon icon, const QString& caption, const QString& text);
    void onMinimise();
    void onRestore();
    void updateIconicDisplay();
    void showHelp(int context);
    void runOptionsDialog(int command);
    // After the start-up: the memory commands and the frame's helpers, the radio's
    // windows when it answered, and the memory sets named on the command line.
    void finishSetup(bool radioReady);
    // The start-up memory read, the tuning window and the sharing, once the radio answers.
    void openRadioWindows();
    void createTuningWindow();
    // After the start-up found no radio, until one answers.
    bool waitingForRadio() const;
    // The panel that says what the frame waits on, updated.
    void showWaiting();
    void createMemoryCommands();
    void childActivated(QMdiSubWindow* window);
    void frameActivationChanged();
    void userBandsChanged();
    void portLost();
    void closePortLostBox();
    void radioBack(int modelCode);
    // The radio's status while minimised (the icon and the title show it).
    void iconicStatus(const std::string& status);
    void updateTitle();
    void showTraffic();
    void shareRadio();

    FrameOptions options_;
    FrameEnvironment env_;
    QMdiArea* mdi_ = nullptr;
    FrameMenu* menu_ = nullptr;
    std::shared_ptr<session::GuiRelay> relay_;
    std::unique_ptr<session::RadioSession> session_;  // first made, last gone
    session::LinkKeeping* keeping_ = nullptr;
    session::Following* following_ = nullptr;
    session::IconicPoll* iconic_ = nullptr;
    std::shared_ptr<radiolink::TrafficTrace> trace_;  // written on the radio's thread
    QPointer<TrafficWindow> traffic_;
    QPointer<HelpViewer> help_;

    FrameSettings settings_;
    StartUp* startUp_ = nullptr;
    NoRadioPanel* noRadio_ = nullptr;
    memories::ChannelList radioChannels_;
    std::unique_ptr<memories::MemoryCommands> memories_;
    QPointer<QMdiSubWindow> activeChild_;
    QPointer<tuning::ui::TuningWindow> tuning_;
    FrameAuxiliary* aux_ = nullptr;
    session::RadioSharing* sharing_ = nullptr;
    bool tuningClosed_ = false;
    std::string lastStatus_ = "0";
    bool minimised_ = false;
    bool frameActive_ = false;  // active and not minimised, as last seen
};

}  // namespace ravtune::app
