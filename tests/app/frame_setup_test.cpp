/*
 * Drives MainFrame::setup and the later timer entry points on a FrameFixture, then checks what
 * reached the simulated radio, the virtual clock and the recorded message boxes. The cases cover a
 * radio that answers, one that is silent and answers later through connectionTick, a port that
 * will not open, missing or lower-case profile values, the minimised window, first-run welcome and
 * configuration, the Options command and the user-facing texts. Each test builds its own fixtures,
 * so setup runs on a fresh frame every time.
 */
#include "tests/support/frame_fixture.h"

#include "common/commands.h"
#include "common/ui/control_id.h"
#include "app/frame_texts.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/scan_controller.h"
#include "radiolink/radio_model.h"
#include "radiosim/radio.h"
#include "tuning/ui/tuning_window.h"

#include <QCoreApplication>
#include <algorithm>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::app;
using ravtune::testsupport::FrameFixture;

TEST(FrameSetup, ProbesAndIdentifiesOnTheWire)
{
    FrameFixture f(radiosim::Options{.modelCode = 9});
    f.frame->setup();
    const auto w = f.writes();
    // Setup opens with these four writes in this order, each followed by a 165 ms sleep on the
    // virtual clock; the fourth is the identification request that sets the model.
    ASSERT_GE(w.size(), 4u);
    EXPECT_EQ(w[0], "ps1;");
    EXPECT_EQ(w[1], "ai0;");
    EXPECT_EQ(w[2], ";");
    EXPECT_EQ(w[3], "ID;");
    const auto& sleeps = f.clock.sleeps();
    ASSERT_GE(sleeps.size(), 4u);
    EXPECT_EQ(std::vector<int>(sleeps.begin(), sleeps.begin() + 4), (std::vector<int>{165, 165, 165, 165}));
    EXPECT_EQ(f.frame->model().code, 9);
    // rtty_freq=MARK in the default profile gives an offset of 0 on this model.
    EXPECT_EQ(f.frame->rttyOffset(), 0) << "MARK on a TS-850S";
    // The name given to the opener comes from comm port=COM1 in the profile, not from the device
    // the link reports.
    EXPECT_EQ(f.openedPort, "COM1");
    EXPECT_TRUE(f.messages.empty());
}

TEST(FrameSetup, SilentRadioIsNotResponding)
{
    FrameFixture f(radiosim::Options{.modelCode = 9, .fault = radiosim::Fault::Silent});
    f.frame->setup();
    ASSERT_EQ(f.messages.size(), 1u);
    // The first line as it always was; then the device and what to check.
    const QStringList lines = f.messages[0].text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.front(), QStringLiteral("Radio not responding!"));
    for (const char* part : {"COM1", "/dev/ttyUSB7", "turned on", "cable", "4800 baud", "8N2"})
        EXPECT_TRUE(f.messages[0].text.contains(QLatin1String(part))) << part << " in " << f.messages[0].text.toStdString();
    EXPECT_EQ(f.messages[0].caption, QStringLiteral("ERROR"));
    EXPECT_EQ(f.messages[0].icon, QMessageBox::Critical);
    // A silent radio gets the three probe writes but no ID;, and no tuning window is made.
    EXPECT_EQ(f.writes(), (std::vector<std::string>{"ps1;", "ai0;", ";"})) << "no identification";
    EXPECT_EQ(f.frame->tuningWindow(), nullptr);
    // The frame stays up saying so, and keeps asking: once the radio answers, it is
    // identified and polled and the tuning window opens, without a restart.
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Ravtune - no radio on /dev/ttyUSB7"));
    f.sim->clearWrites();
    // After 2000 virtual ms, one tick while the radio is still silent sends only ID;.
    f.clock.advance(2000);
    f.frame->connectionTick();
    EXPECT_EQ(f.writes(), std::vector<std::string>{"ID;"});
    f.sim->radio().setFault(radiosim::Fault::None);
    f.clock.advance(2000);
    // Once the simulated fault is cleared, the next tick identifies the radio, polls it and opens
    // the tuning window; the title returns to plain Ravtune and no second box appears.
    f.frame->connectionTick();
    ASSERT_NE(f.frame->tuningWindow(), nullptr);
    EXPECT_EQ(f.frame->model().code, 9);
    const auto w = f.writes();
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(w[1], "ID;");
    // The full poll's IF read is searched for anywhere after the ID rather than at a fixed index.
    EXPECT_NE(std::find(w.begin() + 2, w.end(), std::string("IF;\0", 4)), w.end()) << "then the full poll";
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Ravtune"));
    EXPECT_EQ(f.messages.size(), 1u) << "told once";
}

TEST(FrameSetup, ARadioIdentifiedAfterTheStartHasItsMemoriesReadByItsOwnRules)
{
    // A TS-940S switched on after Ravtune started: its channels are 00-39 and its read
    // command has its own channel field, unlike the common row the start had to assume.
    FrameFixture f(radiosim::Options{.modelCode = radiolink::model::TS940S, .fault = radiosim::Fault::Silent});
    f.frame->setup();
    f.sim->radio().setFault(radiosim::Fault::None);
    // Channel 25 is filled before identification, so its value can only reach the frame through
    // the reads that follow identification.
    f.sim->radio().radio().state().memories[25] = {.frequencyHz = 7'050'000, .mode = '1'};
    f.sim->clearWrites();
    f.clock.advance(2000);
    f.frame->connectionTick();
    ASSERT_EQ(f.frame->model().code, radiolink::model::TS940S);
    std::vector<std::string> reads;
    for (const std::string& w : f.writes())
        if (w.starts_with("mr"))
            reads.push_back(w);
    // There must be one read per channel, forty in all, and the one for channel 25 must use this
    // model's own command form, filling both radioChannels and the channel list.
    ASSERT_EQ(reads.size(), 40u);
    EXPECT_EQ(reads[25], std::string("mr0205;", 7));
    EXPECT_EQ(f.frame->radioChannels().at(25).frequency, "00007050000");
    ASSERT_NE(f.frame->memoryCommands()->channelListWindow(), nullptr);
    EXPECT_EQ(f.frame->memoryCommands()->channelListWindow()->listBox()->count(), 40);
}

TEST(FrameSetup, PortThatCannotOpenIsReportedWithItsReason)
{
    FrameFixture f;
    f.failOpen = true;
    f.frame->setup();
    ASSERT_EQ(f.messages.size(), 1u);
    // The opener's reason follows the fixed first line after a newline.
    EXPECT_EQ(f.messages[0].text, QStringLiteral("Unable to access comm port!\nNo such device: /dev/ttyS0."));
    EXPECT_EQ(f.messages[0].caption, QStringLiteral("ERROR"));
}

TEST(FrameSetup, MissingCommPortKeyGivesErrp)
{
    FrameFixture f(radiosim::Options{}, "[ravtune]\r\ncountry=USA\r\n");
    f.failOpen = true;
    f.frame->setup();
    // With no comm port key, the name passed to the opener is ERRP.
    EXPECT_EQ(f.openedPort, "ERRP");
}

TEST(FrameSetup, LowerCasePortNameIsUpperCased)
{
    FrameFixture f(radiosim::Options{}, "[ravtune]\r\ncomm port=com2\r\n");
    f.frame->setup();
    EXPECT_EQ(f.openedPort, "COM2");
}

TEST(FrameIconic, MinimiseSequenceAndPollUpdatesTheIcon)
{
    FrameFixture f(radiosim::Options{.modelCode = 3});
    f.frame->setup();
    f.sim->clearWrites();
    // Once events run, minimising alone starts the iconic sequence: a status read, an extra lo
    // command for this model, then AI1;, each with its trailing NUL.
    f.frame->showMinimized();
    QCoreApplication::processEvents();
    const auto w = f.writes();
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(w[0], std::string("IF;\0", 4));
    EXPECT_EQ(w[1], std::string("lo;\0", 4)) << "TS-940S only";
    EXPECT_EQ(w[2], std::string("AI1;\0", 5));
    // The icon shows the tuning window's active source: VFO A as the start-up poll read it.
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("14200 USB"));

    // A change reported by the radio reaches the icon; an identical report does not.
    f.sim->radio().receive("FA00007050000;", static_cast<double>(f.clock.nowMs()));
    // iconicPoll reads the changed VFO A, and the title shows the frequency in kHz: 7,050,000 Hz
    // becomes "7050 USB".
    f.frame->iconicPoll();
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("7050 USB"));
}

TEST(FrameSetup, FirstRunShowsWelcomeThenConfigurationAndCreatesTheProfile)
{
    // An empty profile text writes no RAVTUNE.INI, so setup takes the first-run path.
    FrameFixture f(radiosim::Options{.modelCode = 9}, "");
    f.frame->setup();
    ASSERT_GE(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].caption, QStringLiteral("Welcome to Ravtune"));
    EXPECT_EQ(f.messages[0].icon, QMessageBox::Information);
    EXPECT_TRUE(f.messages[0].text.startsWith(QStringLiteral("Welcome to Ravtune")));
    EXPECT_TRUE(f.messages[0].text.contains(QStringLiteral("  Before proceeding, make sure that your interface and radio "
                                                           "are connected and turned on.  ")));
    EXPECT_EQ(f.configureCalls, 1);
    EXPECT_EQ(f.openedPort, "COM2") << "the settings just chosen are used";
    EXPECT_EQ(f.frame->exitStatus(), 0);
    // The new profile is created under RAVTUNE_PROFILE_DIR, not in the working directory.
    EXPECT_TRUE(std::filesystem::exists(f.dir() / "config" / "RAVTUNE.INI"));

    // The next start finds the profile and does not welcome again.
    FrameFixture again(radiosim::Options{.modelCode = 9}, "");
    ::setenv("RAVTUNE_PROFILE_DIR", (f.dir() / "config").c_str(), 1);
    again.frame->setup();
    EXPECT_EQ(again.configureCalls, 0);
    EXPECT_EQ(again.openedPort, "COM2");
}

TEST(FrameSetup, FirstRunCancelledEndsWithStatusOneAfterTheSetup)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, "");
    // Cancelling the first-run dialog still lets setup finish with defaults, which here means
    // trying port ERRP, failing and reporting it; only then is the exit status 1.
    f.configureAccepts = false;
    f.failOpen = true;
    f.frame->setup();
    EXPECT_EQ(f.frame->exitStatus(), 1);
    EXPECT_EQ(f.openedPort, "ERRP") << "defaults, nothing stored";
    ASSERT_EQ(f.messages.size(), 2u);
    EXPECT_TRUE(f.messages[1].text.startsWith(QStringLiteral("Unable to access comm port!")));
}

TEST(FrameOptions, OkRereadsTheSettingsAndCancelChangesNothing)
{
    FrameFixture f(radiosim::Options{.modelCode = 9});
    f.frame->setup();
    EXPECT_EQ(f.frame->configuration().commPort, "COM1");
    f.configureAccepts = false;
    // Command 711 runs the configure hook, as configureCalls shows; a refused dialog leaves the
    // configuration read at setup unchanged.
    f.frame->routeCommand(711);
    EXPECT_EQ(f.frame->configuration().commPort, "COM1");
    f.configureAccepts = true;
    f.frame->routeCommand(711);
    EXPECT_EQ(f.configureCalls, 2);
    EXPECT_EQ(f.frame->configuration().commPort, "COM2") << "read again; used at the next start";
}

TEST(FrameTexts, WelcomeAndAboutNameOneVersionAndNoOtherSystem)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, "");
    f.frame->setup();
    f.frame->routeCommand(910);
    ASSERT_EQ(f.messages.size(), 2u);
    const QString welcome = f.messages[0].text;
    const QString about = f.messages[1].text;
    // Accepts both the "Version n.n" and "Ver. n.n" spellings; capture group 2 is the number that
    // must match between the two texts.
    const QRegularExpression version(QStringLiteral("Ver(sion|\\.) (\\d+\\.\\d+)"));
    const auto inWelcome = version.match(welcome);
    const auto inAbout = version.match(about);
    ASSERT_TRUE(inWelcome.hasMatch()) << welcome.toStdString();
    ASSERT_TRUE(inAbout.hasMatch()) << about.toStdString();
    EXPECT_EQ(inWelcome.captured(2), inAbout.captured(2));
    EXPECT_FALSE(welcome.contains(QStringLiteral("Windows"))) << welcome.toStdString();
    EXPECT_FALSE(about.contains(QStringLiteral("Windows"))) << about.toStdString();
}

// A scan that ends on an empty channel, then the tuning window brought to the front again
// (as the Window menu does): its row names the channel and shows no mode, not "ERR".
TEST(FrameScan, AnEmptyChannelReachedByAScanShowsNoMode)
{
    FrameFixture f(radiosim::Options{.modelCode = 9});
    f.frame->show();
    f.frame->setup();
    // The simulator's state is set directly, then Reset makes the frame read it again; the two
    // labels then show the channel and its mode.
    radiosim::RadioState& radio = f.sim->radio().radio().state();
    radio.memories[5] = {.frequencyHz = 14'250'000, .mode = '2'};
    radio.function = 2;
    radio.channel = 5;
    f.frame->routeCommand(ui::cmd::Reset);
    tuning::ui::TuningWindow* tuning = f.frame->tuningWindow();
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(ui::findControl<QLabel>(tuning, 124)->text(), QStringLiteral("MEMORY 05"));
    EXPECT_EQ(ui::findControl<QLabel>(tuning, 123)->text(), QStringLiteral("USB"));

    // A scan over channel 3 alone lands on it, and channel 3 was never filled, so it is empty.
    f.frame->memoryCommands()->takeScanParameters({3}, 1);
    f.frame->routeCommand(ui::cmd::ScanStart);
    ASSERT_TRUE(f.frame->memoryCommands()->scan().running());
    f.frame->memoryCommands()->scan().stop();
    EXPECT_EQ(radio.channel, 3);

    // The channel list in front, then the tuning window again.
    QMdiSubWindow* tuningSub = nullptr;
    QMdiSubWindow* listSub = nullptr;
    for (QMdiSubWindow* s : f.frame->mdiArea()->subWindowList()) {
        if (s->widget() == tuning)
            tuningSub = s;
        if (s->widget() == f.frame->memoryCommands()->channelListWindow())
            listSub = s;
    }
    ASSERT_NE(tuningSub, nullptr);
    ASSERT_NE(listSub, nullptr);
    // Moving the active sub-window away and back makes the tuning window refresh its labels from
    // the channel the stopped scan left.
    f.frame->mdiArea()->setActiveSubWindow(listSub);
    f.frame->mdiArea()->setActiveSubWindow(tuningSub);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::findControl<QLabel>(tuning, 124)->text(), QStringLiteral("MEMORY 03"));
    EXPECT_EQ(ui::findControl<QLabel>(tuning, 123)->text(), QString());
    EXPECT_EQ(ui::findControl<QLabel>(tuning, 122)->text(), QStringLiteral("    0.00000"));
}

// The message names the speed and framing tried and says where to change them.
TEST(FrameTexts, NotRespondingNamesTheLineSpeed)
{
    // Without a speed argument the text names the slow default line, 4800 baud 8N2, and points to
    // the radio's menu; a given LineSpeed, here with true for the handshake, is named exactly
    // instead.
    const QString slow = app::texts::radioNotResponding("COM1", "/dev/ttyUSB0");
    EXPECT_TRUE(slow.contains(QStringLiteral("4800 baud, 8 data bits, no parity, 2 stop bits (8N2)."))) << slow.toStdString();
    EXPECT_TRUE(slow.contains(QStringLiteral("may be set to another speed in its menu"))) << slow.toStdString();
    const QString fast = app::texts::radioNotResponding("COM1", "/dev/ttyUSB0", radiolink::LineSpeed{38400, true});
    EXPECT_TRUE(fast.startsWith(QStringLiteral("Radio not responding!\n")));
    EXPECT_TRUE(fast.contains(QStringLiteral("38400 baud, 8 data bits, no parity, 1 stop bit (8N1), RTS/CTS handshake.")))
        << fast.toStdString();
    EXPECT_TRUE(fast.contains(QStringLiteral("must match the radio's menu"))) << fast.toStdString();
}
