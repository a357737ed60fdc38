#pragma once

#include "app/link_opener.h"
#include "app/message_box.h"
#include "bands/user_bands.h"
#include "memories/channel_list.h"
#include "memories/ui/memory_dialogs.h"
#include "common/profile.h"
#include "windows/configuration.h"
#include "windows/keyboard_entry.h"
#include "radiolink/clock.h"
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
class TrafficWindow;

struct FrameOptions {
    std::optional<int> simulatedModel;  // --simulate MODEL
    std::string portDevice;             // --port DEVICE
    std::string tracePath;              // --trace FILE
    std::optional<int> rigctldPort;     // --rigctld-port N
    std::vector<std::string> memorySets;  // files on the command line: memory windows once set up
};

// How the frame reaches the outside world; tests replace each part.
struct FrameEnvironment {
    radiolink::Clock* clock = nullptr;
    // Where the radio's operations run: the program's own thread for them, or inline
    // (tests in virtual time).
    session::Execution execution = session::Execution::Inline;
    MessageBoxFn messageBox = showMessageBox;
    // Opens the radio link; the default opens the profile's port or the stand-in radio.
    std::function<OpenedLink(const LinkTarget&, const Profile&, radiolink::Clock&)> openLink = app::openLink;
    // Runs the modal configuration dialog on the profile; true for OK.
    std::function<bool(Profile&, QWidget* parent)> configure;
    memories::MemoryDialogs memoryDialogs = memories::MemoryDialogs::standard();
    // Runs the "Define User Bands" dialog; true after Save, with the bands reloaded.
    std::function<bool(QWidget* parent, Profile&, bands::UserBands&)> defineUserBands;
    // Keyboard tuning and log comment dialogs (empty: the real modal dialogs).
    std::function<std::optional<windows::KeyboardEntry>(const radiolink::RadioModel& model, int lastValue, QWidget* parent)> askKeyboard;
    std::function<std::optional<std::string>(QWidget* parent)> askComment;
};

// The main frame: owns the radio session, the model code and the shared settings,
// creates the other windows, routes commands, and shows the radio in its icon and
// title. Everything that reaches the radio is an operation of the session.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    MainFrame(FrameOptions options, FrameEnvironment env);
    ~MainFrame() override;

    // The frame's setup, run once after the window exists. Returns when the setup
    // has finished or stopped early.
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
    const radiolink::RadioModel& model() const { return *model_; }
    int rttyOffset() const { return config_.rttyOffset; }
    const windows::Configuration& configuration() const { return config_; }
    const bands::UserBands& userBands() const { return userBands_; }
    const Profile& profile() const { return profile_; }
    const memories::ChannelList& radioChannels() const { return radioChannels_; }
    memories::MemoryCommands* memoryCommands() const { return memories_.get(); }
    tuning::ui::TuningWindow* tuningWindow() const;
    FrameAuxiliary* auxiliary() const { return aux_; }
    const std::string& lastStatus() const { return lastStatus_; }
    int exitStatus() const { return exitStatus_; }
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
    void readSettings();
    bool firstRun();
    void runOptionsDialog(int command);
    void finishSetup(bool radioReady);
    void createTuningWindow();
    void createMemoryCommands();
    void loadRadioMemories();
    void childActivated(QMdiSubWindow* window);
    void frameActivationChanged();
    void userBandsChanged();
    void linkOpened(bool ok, const std::string& reason, const std::string& device);
    void radioIdentified(int modelCode, const std::string& device);
    void portLost();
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

    Profile profile_;
    windows::Configuration config_;
    bands::UserBands userBands_;
    memories::ChannelList radioChannels_;
    std::unique_ptr<memories::MemoryCommands> memories_;
    QPointer<QMdiSubWindow> activeChild_;
    QPointer<tuning::ui::TuningWindow> tuning_;
    FrameAuxiliary* aux_ = nullptr;
    session::RadioSharing* sharing_ = nullptr;
    bool tuningClosed_ = false;
    const radiolink::RadioModel* model_ = &radiolink::radioModelFor(0);  // a table row: never null
    std::string lastStatus_ = "0";
    radiolink::LineSpeed lineSpeed_;  // as the port was opened, for messages
    bool minimised_ = false;
    bool frameActive_ = false;  // active and not minimised, as last seen
    int exitStatus_ = 0;
    bool setupDone_ = false;
};

}  // namespace ravtune::app
