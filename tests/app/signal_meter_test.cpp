// The signal meter: read with following's status once a second on the radios that have
// one, shown as a bar with S-units, and shared with the clients of the network server.
#include "tests/support/frame_fixture.h"

#include "common/ui/control_id.h"
#include "radiosim/control.h"
#include "radiosim/radio.h"
#include "session/radio_sharing.h"
#include "tuning/ui/tuning_window.h"

#include <QAccessible>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

const std::string kFollowing = std::string(FrameFixture::kProfile) + "follow radio=1\r\n";

void panel(FrameFixture& f, const std::string& line)
{
    const auto reply = radiosim::runControl(f.sim->radio(), line, static_cast<double>(f.clock.nowMs()));
    ASSERT_EQ(reply.text, "ok") << line;
}

QProgressBar* meterBar(FrameFixture& f)
{
    return ui::findControl<QProgressBar>(f.frame->tuningWindow(), 150);
}

// What a screen reader hears for the bar.
std::string heard(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).toStdString() : "(none)";
}

std::string reading(FrameFixture& f)
{
    auto* l = ui::findControl<QLabel>(f.frame->tuningWindow(), 151);
    return l ? l->text().toStdString() : "(missing)";
}

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace

TEST(SignalMeter, FollowsTheRadiosMeterWithinASecondAtOneExchangeMoreASecond)
{
    FrameFixture f(radiosim::Options{.modelCode = 21}, kFollowing);  // TS-590S
    f.frame->show();
    f.frame->setup();
    ASSERT_NE(f.frame->tuningWindow(), nullptr);
    QProgressBar* bar = meterBar(f);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 30);
    EXPECT_EQ(heard(bar), "Signal") << "nothing read yet";
    EXPECT_EQ(reading(f), "");

    panel(f, "signal 27");
    f.sim->clearWrites();
    f.frame->followTick();
    // The status read, then the meter in the radio's own form: nothing else.
    EXPECT_EQ(f.writes(), (std::vector<std::string>{"IF;", "SM0;"}));
    EXPECT_EQ(bar->value(), 27);
    EXPECT_EQ(heard(bar), "Signal S9+48 dB");
    EXPECT_EQ(reading(f), "S9+48 dB");

    // Ten seconds of following, the meter moving on the radio: each second's turn shows
    // that second's reading, with one exchange more than the status read.
    const char* texts[] = {"S0", "S1", "S3", "S5", "S7", "S9", "S9+20 dB", "S9+40 dB", "S9+60 dB", "S7"};
    const int readings[] = {0, 3, 7, 10, 12, 15, 20, 25, 30, 12};
    f.sim->clearWrites();
    for (int second = 0; second < 10; ++second) {
        f.clock.advance(1000);
        panel(f, "signal " + std::to_string(readings[second]));
        f.frame->followTick();
        EXPECT_EQ(bar->value(), readings[second]);
        EXPECT_EQ(heard(bar), std::string("Signal ") + texts[second]) << second;
    }
    const auto w = f.writes();
    EXPECT_EQ(std::count(w.begin(), w.end(), "SM0;"), 10);
    EXPECT_EQ(std::count(w.begin(), w.end(), "IF;"), 10);
    EXPECT_EQ(w.size(), 20u) << "one meter read a second, nothing more";
}

TEST(SignalMeter, NothingShownOrSentWhereTheRadioIsNotAskedForIt)
{
    // The five first radios keep their traffic: following reads the status alone.
    for (int model : {3, 4, 6, 9}) {
        FrameFixture f(radiosim::Options{.modelCode = model}, kFollowing);
        f.frame->show();
        f.frame->setup();
        ASSERT_NE(f.frame->tuningWindow(), nullptr) << model;
        EXPECT_EQ(meterBar(f), nullptr) << model;
        EXPECT_EQ(ui::findControl<QLabel>(f.frame->tuningWindow(), 151), nullptr) << model;
        f.sim->clearWrites();
        f.frame->followTick();
        EXPECT_EQ(f.writes(), std::vector<std::string>{std::string("IF;\0", 4)}) << model;
    }
}

TEST(SignalMeter, NotReadWhileFollowingRestsOrTheRadioIsSilent)
{
    FrameFixture f(radiosim::Options{.modelCode = 18}, kFollowing);  // TS-570S: "SM;"
    f.frame->show();
    f.frame->setup();
    panel(f, "signal 15");
    f.sim->clearWrites();
    f.frame->followTick();
    EXPECT_EQ(f.writes(), (std::vector<std::string>{"IF;", "SM;"}));
    EXPECT_EQ(heard(meterBar(f)), "Signal S9");
    // Minimised: no turn at all.
    f.frame->showMinimized();
    QCoreApplication::processEvents();
    f.sim->clearWrites();
    f.frame->followTick();
    EXPECT_TRUE(f.writes().empty());
    f.frame->showNormal();
    QCoreApplication::processEvents();
    // A meter that does not answer leaves the bar as it was.
    panel(f, "signal 3");
    f.sim->radio().setFault(radiosim::Fault::Silent);
    f.clock.advance(1000);
    f.frame->followTick();
    EXPECT_EQ(heard(meterBar(f)), "Signal S9");
}

// A client's read stands for following's next turn, whose window shows it; a read
// following made a moment ago answers a client. Hamlib's own client through the port.
TEST(SignalMeter, SharedWithTheClientsOfTheSharedRadio)
{
    const int port = freePort();
    FrameFixture f(radiosim::Options{.modelCode = 21}, kFollowing + "rigctld port=" + std::to_string(port) + "\r\n");
    f.frame->show();
    f.frame->setup();
    ASSERT_NE(f.frame->radioSharing(), nullptr);
    panel(f, "signal 20");
    f.sim->clearWrites();

    QProcess p;
    p.start(QStringLiteral("rigctl"), QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"),
                                                  QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("l"),
                                                  QStringLiteral("STRENGTH")});
    ASSERT_TRUE(p.waitForStarted(5000)) << "rigctl (libhamlib-utils) is needed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed().toStdString(), "20") << "dB over S9";
    auto w = f.writes();
    EXPECT_EQ(std::count(w.begin(), w.end(), "SM0;"), 1);

    // Following's turn within the second: the client's reading, without asking again.
    f.sim->clearWrites();
    f.frame->followTick();
    w = f.writes();
    EXPECT_EQ(std::count(w.begin(), w.end(), "SM0;"), 0);
    EXPECT_EQ(heard(meterBar(f)), "Signal S9+20 dB");

    // A second later following reads it again, and a client just after is answered from that.
    panel(f, "signal 25");
    f.clock.advance(1000);
    f.sim->clearWrites();
    f.frame->followTick();
    EXPECT_EQ(heard(meterBar(f)), "Signal S9+40 dB");
    QProcess again;
    again.start(QStringLiteral("rigctl"), QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"),
                                                      QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("l"),
                                                      QStringLiteral("STRENGTH")});
    ASSERT_TRUE(again.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(QString::fromLatin1(again.readAllStandardOutput()).trimmed().toStdString(), "40");
    w = f.writes();
    std::string all;
    for (const auto& x : w)
        all += x + " ";
    EXPECT_EQ(std::count(w.begin(), w.end(), "SM0;"), 1) << "following's read answered the client: " << all;
}
