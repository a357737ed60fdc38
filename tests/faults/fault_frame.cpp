/*
 * Sets up the whole program in a fresh scratch directory and hooks it to a simulated radio on the
 * fixture's virtual clock. The constructor makes the directory and moves the process into it. It
 * writes the INI and, if asked, a blank memory file, then builds a MainFrame whose callbacks
 * record every message and count comment requests. The destructor undoes these steps in reverse
 * order, and the two slicing helpers return only what happened from a given index on.
 */
#include "tests/faults/fault_frame.h"

#include "memories/channel_list.h"
#include "memories/memory_file.h"

#include <fstream>
#include <unistd.h>

namespace ravtune::faults {

namespace {
int nextId()
{
    // Together with the process id, this counter gives each fixture in a run its own directory
    // name.
    static int n = 0;
    return n++;
}
}  // namespace

FaultFrame::FaultFrame(radiosim::Options radio, bool memoryFile)
{
    dir_ = std::filesystem::temp_directory_path() /
           ("ravtune-faults-" + std::to_string(::getpid()) + "-" + std::to_string(nextId()));
    std::filesystem::create_directories(dir_ / "config");
    oldCwd_ = std::filesystem::current_path();
    // The INI below is written through a relative path, so the working directory must already be
    // the scratch directory.
    std::filesystem::current_path(dir_);
    ::setenv("RAVTUNE_PROFILE_DIR", (dir_ / "config").c_str(), 1);
    std::ofstream("RAVTUNE.INI", std::ios::binary)
        << "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=0\r\ncountry=USA\r\n"
           "rtty_freq=MARK\r\n";
    if (memoryFile) {
        memories::ChannelList blank;
        memories::fillBlankMemorySet(blank);
        memories::saveMemorySet(blank, (dir_ / "RADIO.RVS").string(), nullptr);
    }

    app::FrameEnvironment env;
    env.clock = &clock;
    env.messageBox = [this](QWidget*, const app::MessageRequest& r) {
        messages.push_back(r);
        return QMessageBox::Ok;
    };
    env.openLink = [this, radio](const app::LinkTarget&, const Profile&, radiolink::Clock& c) {
        auto port = std::make_unique<radiolink::SimSerialPort>(radio, c);
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards.
        sim = port.get();
        app::OpenedLink out;
        out.link = std::make_unique<radiolink::RadioLink>(std::move(port), c);
        out.ok = true;
        return out;
    };
    env.configure = [](Profile&, QWidget*) { return true; };
    auto record = [this](QMessageBox::Icon icon) {
        return [this, icon](QWidget*, const QString& caption, const QString& text) {
            messages.push_back({icon, caption, text, QMessageBox::Ok});
        };
    };
    env.memoryDialogs.error = record(QMessageBox::Critical);
    env.memoryDialogs.inform = record(QMessageBox::Information);
    env.memoryDialogs.askYesNo = [](QWidget*, const QString&, const QString&) { return false; };
    env.memoryDialogs.openFile = [](QWidget*, const QString&) { return QString(); };
    env.memoryDialogs.saveFile = [](QWidget*, const QString&) { return QString(); };
    env.askComment = [this](QWidget*) {
        ++commentsAsked;
        return comment;
    };
    frame = std::make_unique<app::MainFrame>(app::FrameOptions{}, env);
}

FaultFrame::~FaultFrame()
{
    // The frame goes first, so its teardown still sees the scratch directory and the environment.
    frame.reset();
    std::filesystem::current_path(oldCwd_);
    ::unsetenv("RAVTUNE_PROFILE_DIR");
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::vector<std::string> FaultFrame::writesFrom(std::size_t first) const
{
    std::vector<std::string> out;
    // With no link opened, the result is empty; with five writes and first = 3, it holds writes 3
    // and 4.
    if (sim)
        for (std::size_t i = first; i < sim->writes().size(); ++i)
            out.push_back(sim->writes()[i].bytes);
    return out;
}

std::vector<std::string> FaultFrame::messageTexts(std::size_t first) const
{
    std::vector<std::string> out;
    for (std::size_t i = first; i < messages.size(); ++i)
        out.push_back(messages[i].text.toStdString());
    return out;
}

}  // namespace ravtune::faults
