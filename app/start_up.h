#pragma once

#include "app/frame_environment.h"
#include "app/frame_settings.h"
#include "memories/channel_list.h"
#include "radiolink/line_speed.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace ravtune::radiolink {
class TrafficTrace;
}
namespace ravtune::memories {
class MemoryCommands;
}
namespace ravtune::session {
class LinkKeeping;
}

namespace ravtune::app {

// What the start-up works on: the frame's parts it reads and fills in.
struct StartUpContext {
    QWidget* frame;  // over which the start-up's boxes open
    const FrameOptions& options;
    const FrameEnvironment& env;
    session::RadioSession& session;
    session::LinkKeeping& keeping;
    FrameSettings& settings;
    std::shared_ptr<radiolink::TrafficTrace>& trace;  // made here for --trace
};

// The program's start: the profile found (or made on the first run, after the welcome
// and the configuration), its settings and user bands read, the port opened and the
// radio probed and identified on the radio's thread, and what went wrong said. The
// frame builds its windows on finished().
class StartUp : public QObject {
    Q_OBJECT
public:
    StartUp(StartUpContext context, QObject* parent = nullptr);

    // Once; the second call does nothing. finished() follows when the radio's answer (or
    // its silence) is in.
    void run();
    // The radio answered for the first time, at the start or later: its model's row,
    // the settings that depend on it, and the link set for it.
    void adoptRadio(int modelCode);
    // The start-up memory read (the radio memory file, or every channel from the radio),
    // then the memory channels' user bands; `done` after it, whatever it found.
    // Opens the port the settings name now and asks for the radio again, in place of the
    // link opened at the start (after the configuration changed while no radio answered).
    // radioAnswered() or stillWaiting() follows.
    void reconnect();
    void readMemories(memories::MemoryCommands& memories, const memories::ChannelList& radioChannels,
                      std::function<void()> done);

    // 1 when the first run's configuration was cancelled: the program ends after the setup.
    int exitStatus() const { return exitStatus_; }
    // The line as the port was opened, and the device (or network address) it names.
    const radiolink::LineSpeed& lineSpeed() const { return lineSpeed_; }
    const std::string& device() const { return device_; }
    // Why the port could not be opened; empty when it was.
    const std::string& openFailure() const { return openFailure_; }

Q_SIGNALS:
    void finished(bool radioReady);
    // After reconnect(): the radio answered with its model code, or still none.
    void radioAnswered(int modelCode);
    void stillWaiting();

private:
    bool firstRun();
    struct Opened;
    // Opens the link, and probes and identifies the radio, on the radio's thread; `then`
    // gets what came of it.
    void openAndProbe(std::function<void(const Opened&)> then);
    void showMessage(QMessageBox::Icon icon, const QString& caption, const QString& text);
    void linkOpened(bool ok, const std::string& reason);

    StartUpContext c_;
    int exitStatus_ = 0;
    bool ran_ = false;
    radiolink::LineSpeed lineSpeed_;
    std::string device_;
    std::string openFailure_;
};

}  // namespace ravtune::app
