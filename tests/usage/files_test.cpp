// Started from any directory (a desktop menu starts programs in the home directory),
// the program keeps its files beside the RAVTUNE.INI it uses.
#include "tests/usage/person.h"

#include "app/frame_menu.h"
#include "common/commands.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;
namespace fs = std::filesystem;

namespace {

const char* kProfile =
    "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=0\r\ncountry=USA\r\nrtty_freq=MARK\r\n";

// Types a comment into the log entry dialog and presses Enter, once it is open.
void answerLogEntry()
{
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("W1AW"));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
}

std::size_t memoryReads(const FrameFixture& f)
{
    std::size_t n = 0;
    for (const std::string& w : f.writes())
        n += w.rfind("mr", 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace

TEST(ProgramFiles, NamesWithoutADirectoryLiveBesideTheProfileInUse)
{
    FrameFixture first(radiosim::Options{.modelCode = 9}, "");
    const fs::path home = first.dir() / "config";
    std::ofstream(home / "RAVTUNE.INI", std::ios::binary) << kProfile;
    const fs::path started = fs::current_path();  // the fixture's directory, without a profile

    usage::startOnScreen(first);
    EXPECT_GT(memoryReads(first), 0u) << "no memory file yet: the radio is read";
    answerLogEntry();
    first.frame->menu().action(ui::cmd::LogEnter)->trigger();

    EXPECT_TRUE(fs::exists(home / "RADIO.RVS"));
    EXPECT_TRUE(fs::exists(home / "RAVTUNE.LOG"));
    EXPECT_FALSE(fs::exists(started / "RADIO.RVS"));
    EXPECT_FALSE(fs::exists(started / "RAVTUNE.LOG"));

    // The next start, from yet another directory, finds the memory file it wrote.
    FrameFixture again(radiosim::Options{.modelCode = 9}, "");
    ::setenv("RAVTUNE_PROFILE_DIR", home.c_str(), 1);
    usage::startOnScreen(again);
    EXPECT_EQ(memoryReads(again), 0u) << "loaded from the file beside the profile";
    answerLogEntry();
    again.frame->menu().action(ui::cmd::LogEnter)->trigger();
    std::ifstream log(home / "RAVTUNE.LOG", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << "one log, both entries in it:\n" << text;
}

TEST(ProgramFiles, LogEntryWithUtcAutoIsStampedFromTheComputersZone)
{
    FrameFixture f(radiosim::Options{.modelCode = 9},
                   "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=auto\r\n");
    f.clock.setLocal({1993, 1, 1, 5, 0, 0, 330});  // India
    usage::startOnScreen(f);
    answerLogEntry();
    f.frame->menu().action(ui::cmd::LogEnter)->trigger();
    std::ifstream log("RAVTUNE.LOG", std::ios::binary);
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line.substr(0, 20), "1992-12-31     23:30") << line;
}
