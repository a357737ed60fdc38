#pragma once

#include "app/main_frame.h"
#include "memories/channel_list.h"
#include "memories/memory_file.h"
#include "memories/ui/memory_dialogs.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "tests/support/scratch_dir.h"
#include "windows/ui/log_comment_dialog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ravtune::testsupport {

// The whole program in a scratch directory, with its profile, against the stand-in
// radio in virtual time; every message box is recorded instead of shown.
class FrameFixture {
public:
    // realConfigure: the real configuration dialog instead of a stand-in that picks COM2.
    static constexpr const char* kProfile =
        "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\ncountry=USA\r\nrtty_freq=MARK\r\n";

    // execution: where the radio's operations run (Worker: on their own thread, as in
    // the program; call settle() before looking at what they did).
    explicit FrameFixture(radiosim::Options radio = {}, std::string profileText = kProfile,
                          app::FrameOptions options = {}, bool realConfigure = false,
                          session::Execution execution = session::Execution::Inline)
        : dir_("ravtune-frame"), radio_(radio), execution_(execution)
    {
        std::filesystem::create_directories(dir_.path() / "config");
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        ::setenv("RAVTUNE_PROFILE_DIR", (dir_.path() / "config").c_str(), 1);
        if (!profileText.empty())
            std::ofstream("RAVTUNE.INI", std::ios::binary) << profileText;

        app::FrameEnvironment env;
        env.clock = &clock;
        env.execution = execution;
        env.messageBox = [this](QWidget* parent, const app::MessageRequest& r) {
            messages.push_back(r);
            return showBoxes ? ui::showMessageBox(parent, r) : answer;
        };
        env.openLink = [this](const app::LinkTarget& target, const Profile&, radiolink::Clock& c) {
            openedPort = target.portName;
            app::OpenedLink out;
            if (failOpen) {
                out.link = std::make_unique<radiolink::RadioLink>(c);
                out.reason = "No such device: /dev/ttyS0.";
                return out;
            }
            auto port = std::make_unique<radiosim::SimSerialPort>(radio_, c);
            sim = port.get();
            if (onPortOpened)
                onPortOpened(*port);
            out.device = device;
            out.link = std::make_unique<radiolink::RadioLink>(std::move(port), c);
            out.ok = true;
            if (reopens)
                out.reopen = [this, clock = &c](const std::string&,
                                                 std::string*) -> std::unique_ptr<radiolink::SerialPort> {
                    auto again = std::make_unique<radiosim::SimSerialPort>(radio_, *clock);
                    sim = again.get();
                    return again;
                };
            return out;
        };
        if (!realConfigure)
            env.configure = [this](Profile& profile, QWidget*) {
                ++configureCalls;
                if (configureAccepts)
                    profile.writeString("ravtune", "comm port", "COM2");
                return configureAccepts;
            };
        auto record = [this](QMessageBox::Icon icon, auto show) {
            return [this, icon, show](QWidget* parent, const QString& caption, const QString& text) {
                messages.push_back({icon, caption, text, QMessageBox::Ok});
                if (showBoxes)
                    show(parent, caption, text);
            };
        };
        const memories::MemoryDialogs real = memories::MemoryDialogs::standard();
        env.memoryDialogs.error = record(QMessageBox::Critical, real.error);
        env.memoryDialogs.inform = record(QMessageBox::Information, real.inform);
        // Questions are answered No unless a test sets `answer` to Yes or shows the box.
        env.memoryDialogs.askYesNo = [this, ask = real.askYesNo](QWidget* parent, const QString& caption,
                                                                  const QString& text) {
            messages.push_back({QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No});
            return showBoxes ? ask(parent, caption, text) : answer == QMessageBox::Yes;
        };
        env.memoryDialogs.askYesNoCancel = [this, ask = real.askYesNoCancel](QWidget* parent, const QString& caption,
                                                                              const QString& text) {
            using Answer = memories::MemoryDialogs::Answer;
            messages.push_back({QMessageBox::Question, caption, text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
            if (showBoxes)
                return ask(parent, caption, text);
            return answer == QMessageBox::Yes ? Answer::Yes : answer == QMessageBox::Cancel ? Answer::Cancel : Answer::No;
        };
        env.memoryDialogs.openFile = [this](QWidget*, const QString&) { return nextFile; };
        env.memoryDialogs.saveFile = [this](QWidget*, const QString&) { return nextFile; };
        // Decided when asked, so a test can answer the dialog after the frame is made.
        env.askComment = [this](QWidget* parent) {
            ++commentsAsked;
            return answerComment ? answerComment() : windows::LogCommentDialog::ask(parent);
        };
        frame = std::make_unique<app::MainFrame>(std::move(options), env);
    }
    ~FrameFixture()
    {
        frame.reset();
        std::filesystem::current_path(oldCwd_);
        ::unsetenv("RAVTUNE_PROFILE_DIR");
    }
    FrameFixture(const FrameFixture&) = delete;
    FrameFixture& operator=(const FrameFixture&) = delete;

    const std::filesystem::path& dir() const { return dir_.path(); }

    session::Execution execution() const { return execution_; }
    // Worker mode: runs the event loop until the session has run everything queued and
    // its continuations (the windows' updates) have run too. Inline, everything has.
    // False when it did not get there within seconds of real time.
    bool settle(int seconds = 20)
    {
        if (execution_ == session::Execution::Inline)
            return true;
        QDeadlineTimer deadline(seconds * 1000);
        int idleRounds = 0;
        // Idle twice running: what one continuation queued has been taken up as well.
        while (idleRounds < 2) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (!frame || !frame->session().busy())
                ++idleRounds;
            else
                idleRounds = 0;
            if (deadline.hasExpired())
                return false;
        }
        return true;
    }

    // A blank memory file where the profile's "load memories" points, so the setup loads
    // it instead of reading every channel from the radio.
    void writeBlankMemoryFile() const
    {
        memories::ChannelList blank;
        memories::fillBlankMemorySet(blank);
        memories::saveMemorySet(blank, (dir() / "RADIO.RVS").string(), nullptr);
    }

    // What the program wrote to the radio, each write whole; from the index on.
    std::vector<std::string> writesFrom(std::size_t first) const
    {
        std::vector<std::string> out;
        if (sim)
            for (std::size_t i = first; i < sim->writes().size(); ++i)
                out.push_back(sim->writes()[i].bytes);
        return out;
    }
    std::vector<std::string> writes() const { return writesFrom(0); }
    std::size_t writeCount() const { return sim ? sim->writes().size() : 0; }
    // The texts of the recorded messages, from the index on.
    std::vector<std::string> messageTexts(std::size_t first = 0) const
    {
        std::vector<std::string> out;
        for (std::size_t i = first; i < messages.size(); ++i)
            out.push_back(messages[i].text.toStdString());
        return out;
    }

    radiolink::VirtualClock clock;
    radiosim::SimSerialPort* sim = nullptr;
    std::unique_ptr<app::MainFrame> frame;
    std::vector<app::MessageRequest> messages;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    bool showBoxes = false;  // the real boxes, for a person (a test) to answer, instead of `answer`
    bool failOpen = false;
    int configureCalls = 0;
    QString nextFile;  // what the file dialogs answer (empty: Cancel)
    bool configureAccepts = true;
    std::string openedPort;
    std::string device = "/dev/ttyUSB7";  // the device the opened link reports
    // The connection keeper may open the stand-in again after it vanished (a new one).
    bool reopens = false;
    // Answers the log comment dialog without showing it (nullopt: Cancel). Empty, the
    // real dialog opens, for a test that works it as a person does.
    std::function<std::optional<std::string>()> answerComment;
    int commentsAsked = 0;
    // Called with the stand-in radio's port as the start-up opens it (on the radio's thread
    // in worker mode), before anything is written to it.
    std::function<void(radiosim::SimSerialPort&)> onPortOpened;

private:
    ScratchDir dir_;
    radiosim::Options radio_;
    session::Execution execution_;
    std::filesystem::path oldCwd_;
};

}  // namespace ravtune::testsupport
