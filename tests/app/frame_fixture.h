#pragma once

#include "app/main_frame.h"
#include "radiolink/sim_serial_port.h"
#include "radiolink/virtual_clock.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace ravtune::app::testing {

// A frame in a scratch directory, with its profile, the stand-in radio in virtual
// time and every message box recorded instead of shown.
class FrameFixture {
public:
    // realConfigure: the real configuration dialog instead of a stand-in that picks COM2.
    explicit FrameFixture(radiosim::Options radio = {}, std::string profileText =
                              "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\n"
                              "country=USA\r\nrtty_freq=MARK\r\n",
                          FrameOptions options = {}, bool realConfigure = false)
        : radio_(radio)
    {
        // The process id and a per-process counter keep the directories apart, both across test
        // binaries running at once and across fixtures alive together in one test.
        dir_ = std::filesystem::temp_directory_path() /
               ("ravtune-frame-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_ / "config");
        oldCwd_ = std::filesystem::current_path();
        // The profile is written after the directory change, so its relative name lands in the
        // scratch directory.
        std::filesystem::current_path(dir_);
        ::setenv("RAVTUNE_PROFILE_DIR", (dir_ / "config").c_str(), 1);
        // An empty profileText writes no file at all; the first-run tests rely on this.
        if (!profileText.empty())
            std::ofstream("RAVTUNE.INI", std::ios::binary) << profileText;

        FrameEnvironment env;
        env.clock = &clock;
        // Records the request and returns whatever answer holds at the moment of the call, so a
        // test can change answer between actions.
        env.messageBox = [this](QWidget*, const MessageRequest& r) {
            messages.push_back(r);
            return answer;
        };
        env.openLink = [this](const LinkTarget& target, const Profile&, radiolink::Clock& c) {
            openedPort = target.portName;
            OpenedLink out;
            // A failed open still returns a link, built without a port, together with the reason
            // text the frame is expected to show.
            if (failOpen) {
                out.link = std::make_unique<radiolink::RadioLink>(c);
                out.reason = "No such device: /dev/ttyS0.";
                return out;
            }
            auto port = std::make_unique<radiolink::SimSerialPort>(radio_, c);
            // sim points into the port that the link now owns, so it is usable only while frame is
            // alive.
            sim = port.get();
            out.device = "/dev/ttyUSB7";
            out.link = std::make_unique<radiolink::RadioLink>(std::move(port), c);
            out.ok = true;
            return out;
        };
        if (!realConfigure)
            env.configure = [this](Profile& profile, QWidget*) {
                ++configureCalls;
                if (configureAccepts)
                    profile.writeString("ravtune", "comm port", "COM2");
                return configureAccepts;
            };
        auto record = [this](QMessageBox::Icon icon) {
            return [this, icon](QWidget*, const QString& caption, const QString& text) {
                messages.push_back({icon, caption, text, QMessageBox::Ok});
            };
        };
        env.memoryDialogs.error = record(QMessageBox::Critical);
        env.memoryDialogs.inform = record(QMessageBox::Information);
        env.memoryDialogs.askYesNo = [](QWidget*, const QString&, const QString&) { return false; };
        env.memoryDialogs.openFile = [this](QWidget*, const QString&) { return nextFile; };
        env.memoryDialogs.saveFile = [this](QWidget*, const QString&) { return nextFile; };
        frame = std::make_unique<MainFrame>(std::move(options), env);
    }
    ~FrameFixture()
    {
        // The frame is destroyed first, so it is gone before its working directory and profile
        // variable are taken away.
        frame.reset();
        std::filesystem::current_path(oldCwd_);
        ::unsetenv("RAVTUNE_PROFILE_DIR");
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir_, ec);
    }

    std::vector<std::string> writes() const
    {
        std::vector<std::string> out;
        // With no simulated port opened, as after failOpen, the list is empty.
        if (sim)
            for (const auto& w : sim->writes())
                out.push_back(w.bytes);
        return out;
    }

    radiolink::VirtualClock clock;
    radiolink::SimSerialPort* sim = nullptr;
    std::unique_ptr<MainFrame> frame;
    std::vector<MessageRequest> messages;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    bool failOpen = false;
    int configureCalls = 0;
    QString nextFile;  // what the file dialogs answer (empty: Cancel)
    bool configureAccepts = true;
    std::string openedPort;
    const std::filesystem::path& dir() const { return dir_; }

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    radiosim::Options radio_;
    std::filesystem::path dir_;
    std::filesystem::path oldCwd_;
};

}  // namespace ravtune::app::testing
