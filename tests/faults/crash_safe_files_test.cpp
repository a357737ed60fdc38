// Files survive a failed write and a process killed mid-write: the previous file stays
// byte for byte, and the user is told which file could not be written.

#include "tests/support/frame_fixture.h"
#include "tests/support/scratch_dir.h"

#include "common/atomic_file.h"
#include "common/profile.h"
#include "common/commands.h"
#include "memories/channel_list.h"
#include "memories/memory_file.h"
#include "memories/memory_set_format.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/memory_window.h"
#include "windows/log_line.h"
#include "windows/ui/log_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ravtune::faults {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const fs::path& path, const std::string& data)
{
    std::ofstream(path, std::ios::binary) << data;
}

// A scratch directory that can also list what a write left in it.
class ScratchDir : public ravtune::testsupport::ScratchDir {
public:
    ScratchDir() : ravtune::testsupport::ScratchDir("ravtune-files") {}
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

std::string memorySetText(const std::string& frequency)
{
    memories::ChannelList list;
    memories::fillBlankMemorySet(list);
    list.at(7).frequency = frequency;
    return memories::storeMemorySet(list);
}

// One way the program writes a file: the file's previous contents, and the write of
// new contents, returning false with the error text on failure.
using Writer = std::function<bool(const std::string& path, std::string* error)>;
struct FileKind {
    const char* name;
    const char* fileName;
    std::string before;
    Writer write;
};

std::vector<FileKind> fileKinds()
{
    return {
        {"memory set", "RADIO.RVS", memorySetText("00014200000"),
         [](const std::string& path, std::string* error) {
             memories::ChannelList list;
             memories::fillBlankMemorySet(list);
             list.at(7).frequency = "00007050000";
             return memories::saveMemorySet(list, path, error);
         }},
        {"log entry", "RAVTUNE.LOG", "1992-12-31     20:15\tUSB\t14200.00\t20 Metre Ham\tfirst\r\n",
         [](const std::string& path, std::string* error) {
             return windows::appendLogLine(path, "1992-12-31     20:16\tCW\t 7050.00\t40 Metre Ham\tsecond", error);
         }},
        {"log saved", "RAVTUNE.LOG", "1992-12-31     20:15\tUSB\t14200.00\t20 Metre Ham\tfirst\r\n",
         [](const std::string& path, std::string* error) {
             return writeFileAtomically(path, windows::logFileFromLines({"edited", "log"}), error);
         }},
        {"profile", "RAVTUNE.INI", "[ravtune]\r\ncomm port=COM1\r\ncountry=USA\r\n",
         [](const std::string& path, std::string* error) {
             Profile profile(path);
             const bool ok = profile.writeString("ravtune", "country", "CANADA");
             *error = profile.lastError();
             return ok;
         }},
    };
}

// Runs the writer in a child process that may write at most limit bytes into any file
// (a full disk, as far as the writer can tell). Returns the error the writer gave, or
// nullopt when it reported success.
std::optional<std::string> writeWithRoomFor(rlim_t limit, const Writer& write, const std::string& path)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        const rlimit room{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &room);
        std::string error;
        const bool ok = write(path, &error);
        if (!ok)
            (void)!::write(fds[1], error.data(), error.size());
        ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    std::string error;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return std::nullopt;
    return error;
}

TEST(CrashSafeFiles, FullDiskKeepsThePreviousFileAndNamesIt)
{
    for (const FileKind& kind : fileKinds()) {
        SCOPED_TRACE(kind.name);
        // No room at all, and room that runs out part way through the new contents.
        for (const rlim_t extra : {rlim_t{0}, rlim_t{10}}) {
            ScratchDir dir;
            const fs::path path = dir.path() / kind.fileName;
            writeFile(path, kind.before);
            const rlim_t limit = (kind.name == std::string("log entry") ? kind.before.size() : 0) + extra;
            const std::optional<std::string> error = writeWithRoomFor(limit, kind.write, path.string());
            ASSERT_TRUE(error.has_value()) << "the write must fail with room for " << limit << " bytes";
            EXPECT_NE(error->find(path.string()), std::string::npos) << *error;
            EXPECT_EQ(readFile(path), kind.before) << "room for " << limit << " bytes";
            EXPECT_EQ(dir.names(), std::vector<std::string>{kind.fileName}) << "no temporary file is left";

            // And with room again the write goes through.
            std::string again;
            EXPECT_TRUE(kind.write(path.string(), &again)) << again;
            EXPECT_NE(readFile(path), kind.before);
        }
    }
}

TEST(CrashSafeFiles, UnwritablePlacesGiveAMessageNamingTheFile)
{
    for (const FileKind& kind : fileKinds()) {
        SCOPED_TRACE(kind.name);
        ScratchDir dir;
        // Permissions do not stop root, so: a directory that does not exist, and a
        // directory where the file should be.
        const fs::path missing = dir.path() / "no such directory" / kind.fileName;
        std::string error;
        EXPECT_FALSE(kind.write(missing.string(), &error));
        EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(missing.parent_path()));

        const fs::path directory = dir.path() / kind.fileName;
        fs::create_directory(directory);
        fs::create_directory(directory / "keep");
        error.clear();
        EXPECT_FALSE(kind.write(directory.string(), &error));
        EXPECT_NE(error.find(directory.string()), std::string::npos) << error;
        EXPECT_TRUE(fs::is_directory(directory / "keep"));
        EXPECT_EQ(dir.names(), std::vector<std::string>{kind.fileName});
    }
}

TEST(CrashSafeFiles, KilledMidWriteLeavesThePreviousFileWhole)
{
    // The files written whole (memory sets, the saved log, the profile) go through a
    // temporary file; a process killed while writing it leaves the old file alone.
    for (const char* fileName : {"RADIO.RVS", "RAVTUNE.LOG", "RAVTUNE.INI"}) {
        SCOPED_TRACE(fileName);
        ScratchDir dir;
        const fs::path path = dir.path() / fileName;
        const std::string before = memorySetText("00014200000");
        writeFile(path, before);

        const pid_t pid = ::fork();
        if (pid == 0) {
            // Big enough that writing and syncing it takes far longer than noticing it.
            const std::string big(256u << 20, 'x');
            writeFileAtomically(path.string(), big, nullptr);
            ::_exit(0);
        }
        // Wait until the temporary file has data in it, then kill the writer.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool writing = false;
        while (!writing && std::chrono::steady_clock::now() < end) {
            for (const auto& e : fs::directory_iterator(dir.path())) {
                std::error_code ec;
                if (e.path().filename() != fileName && fs::file_size(e.path(), ec) > 0 && !ec)
                    writing = true;
            }
            if (!writing)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(writing) << "the writer never started";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it could be killed";

        EXPECT_EQ(readFile(path), before) << "byte for byte";
        if (std::string(fileName) == "RADIO.RVS") {
            const memories::Parsed<memories::ChannelList> loaded = memories::loadMemorySet(path.string());
            ASSERT_TRUE(loaded) << loaded.error;
            EXPECT_EQ(loaded.value->at(7).frequency, "00014200000");
        }
    }
}

// ---------------------------------------------------------------------------------
// Through the program's windows: the message names the file.

bool anyMessageNames(const testsupport::FrameFixture& f, const std::string& path)
{
    for (const std::string& text : f.messageTexts())
        if (text.find(path) != std::string::npos)
            return true;
    return false;
}

TEST(CrashSafeFiles, StartupMemoryFileThatCannotBeWrittenIsReported)
{
    testsupport::FrameFixture f(radiosim::Options{.modelCode = 9});  // no memory file: the setup reads the radio
    fs::create_directory(f.dir() / "RADIO.RVS");  // where the new memory file should go
    f.frame->setup();
    ASSERT_NE(f.frame->memoryCommands(), nullptr);
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].caption, QStringLiteral("File error"));
    EXPECT_TRUE(anyMessageNames(f, (f.dir() / "RADIO.RVS").string())) << f.messageTexts()[0];
    EXPECT_FALSE(f.frame->radioChannels().empty()) << "the channels read are still shown";
}

TEST(CrashSafeFiles, LogEntryThatCannotBeWrittenIsReportedAndWritesNothing)
{
    testsupport::FrameFixture f(radiosim::Options{.modelCode = 9});
    f.writeBlankMemoryFile();
    f.answerComment = [] { return std::string("crash test"); };
    f.frame->setup();
    fs::create_directory(f.dir() / "RAVTUNE.LOG");
    f.frame->routeCommand(ui::cmd::LogEnter);
    EXPECT_EQ(f.commentsAsked, 1);
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_TRUE(anyMessageNames(f, "RAVTUNE.LOG")) << f.messageTexts()[0];
    EXPECT_TRUE(fs::is_empty(f.dir() / "RAVTUNE.LOG"));
}

TEST(CrashSafeFiles, WindowSavesThatFailKeepTheFileAndNameIt)
{
    testsupport::FrameFixture f(radiosim::Options{.modelCode = 9});
    f.writeBlankMemoryFile();
    f.frame->setup();
    const fs::path sub = f.dir() / "sets";
    fs::create_directory(sub);

    // A memory set whose directory goes away before Save.
    const fs::path set = sub / "DX.RVS";
    writeFile(set, memorySetText("00021000000"));
    memories::MemoryWindow* window = f.frame->memoryCommands()->openFile(QString::fromStdString(set.string()));
    ASSERT_NE(window, nullptr);
    // The log window on a log in the same directory.
    const fs::path log = sub / "RAVTUNE.LOG";
    writeFile(log, "one line\r\n");
    std::vector<app::MessageRequest> logMessages;
    std::unique_ptr<windows::LogWindow> logWindow(windows::LogWindow::open(
        log.string(), nullptr, [&](QWidget*, const app::MessageRequest& r) {
            logMessages.push_back(r);
            return QMessageBox::Ok;
        }));
    ASSERT_NE(logWindow, nullptr);

    fs::remove_all(sub);
    const std::size_t shown = f.messages.size();
    EXPECT_TRUE(window->handleCommand(ui::cmd::Save));  // Save (103)
    ASSERT_EQ(f.messages.size(), shown + 1);
    EXPECT_NE(f.messages.back().text.toStdString().find(set.string()), std::string::npos)
        << f.messages.back().text.toStdString();
    EXPECT_FALSE(logWindow->save());  // what its Save (103) runs
    ASSERT_EQ(logMessages.size(), 1u);
    EXPECT_NE(logMessages[0].text.toStdString().find(log.string()), std::string::npos)
        << logMessages[0].text.toStdString();
    EXPECT_FALSE(fs::exists(sub)) << "nothing is created on the way";
}

}  // namespace
}  // namespace ravtune::faults
