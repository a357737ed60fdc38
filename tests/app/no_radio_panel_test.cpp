// A start with no radio: the frame says what it waits on and what to do, and offers the
// configuration; the panel goes once the radio answers.
#include "tests/support/frame_fixture.h"

#include "app/no_radio_panel.h"
#include "common/ui/control_id.h"
#include "radiolink/radio_model.h"
#include "radiosim/radio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

const std::string kProfile =
    "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\ncountry=USA\r\nrtty_freq=MARK\r\n";

QWidget* panelOf(const FrameFixture& f)
{
    return f.frame->findChild<QWidget*>(QStringLiteral("noRadioPanel"));
}

QString labelText(const QWidget* panel, const char* name)
{
    const auto* label = panel ? panel->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    return label ? label->text() : QString();
}

void startShown(FrameFixture& f)
{
    f.frame->show();
    f.frame->setup();
    QCoreApplication::processEvents();
}

// An earlier test of the same process may have asked the application to exit (a first run
// cancelled does); that request outlives it and would end a modal dialog's loop at once.
// The application's own loop, run and left, takes it back.
void clearExitRequest()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
}

void clickConfigure(QWidget* panel)
{
    auto* button = panel->findChild<QAbstractButton*>(QStringLiteral("noRadioConfigure"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

// The device, the line the configuration sets, and what to check; the radio switched on
// later takes the panel away.
TEST(NoRadioPanel, SaysWhatTheFrameWaitsOnUntilTheRadioAnswers)
{
    struct Case {
        const char* profileLine;
        const char* line;
    };
    const Case cases[] = {
        {"", "4800 baud, 8 data bits, no parity, 2 stop bits (8N2)"},
        {"baud=9600\r\n", "9600 baud, 8 data bits, no parity, 1 stop bit (8N1)"},
        {"baud=38400\r\nhandshake=1\r\n", "38400 baud, 8 data bits, no parity, 1 stop bit (8N1), RTS/CTS handshake"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FrameFixture f(radiosim::Options{.modelCode = 9, .fault = radiosim::Fault::Silent}, kProfile + c.profileLine);
        startShown(f);
        QWidget* panel = panelOf(f);
        ASSERT_NE(panel, nullptr) << "nothing says what is going on";
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(panel->visibleRegion().isEmpty());
        EXPECT_TRUE(f.frame->rect().contains(QRect(panel->mapTo(f.frame.get(), QPoint(0, 0)), panel->size())));
        const QString heading = labelText(panel, "noRadioHeading");
        EXPECT_TRUE(heading.contains(QStringLiteral("Waiting for the radio"))) << heading.toStdString();
        EXPECT_TRUE(heading.contains(QStringLiteral("/dev/ttyUSB7"))) << heading.toStdString();
        EXPECT_TRUE(heading.contains(QStringLiteral("COM1"))) << heading.toStdString();
        const QString body = labelText(panel, "noRadioText");
        for (const char* part : {"turned on", "cable", c.line})
            EXPECT_TRUE(body.contains(QLatin1String(part))) << part << " in " << body.toStdString();

        f.sim->radio().setFault(radiosim::Fault::None);
        f.clock.advance(2000);
        f.frame->connectionTick();
        QCoreApplication::processEvents();
        ASSERT_NE(f.frame->tuningWindow(), nullptr);
        EXPECT_FALSE(panel->isVisible()) << "the radio answered";
        // The windows have the whole frame again.
        EXPECT_EQ(f.frame->mdiArea()->geometry().top(), 0);
    }
}

TEST(NoRadioPanel, AFrameWithItsRadioShowsNoPanel)
{
    FrameFixture f(radiosim::Options{.modelCode = 9});
    startShown(f);
    ASSERT_NE(f.frame->tuningWindow(), nullptr);
    QWidget* panel = panelOf(f);
    EXPECT_TRUE(!panel || !panel->isVisible());
}

// The panel's button opens the real configuration dialog; Cancel leaves the panel and the
// line as they were.
TEST(NoRadioPanel, ItsButtonOpensTheConfiguration)
{
    clearExitRequest();
    FrameFixture f(radiosim::Options{.modelCode = 9, .fault = radiosim::Fault::Silent}, kProfile, {}, true);
    startShown(f);
    QWidget* panel = panelOf(f);
    ASSERT_NE(panel, nullptr);
    const std::size_t writes = f.writeCount();
    QString opened;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        watch.stop();
        opened = modal->windowTitle();
        if (auto* cancel = ui::findControl<QAbstractButton>(modal, 2))
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            modal->close();
    });
    watch.start();
    clickConfigure(panel);
    watch.stop();
    EXPECT_EQ(opened, QStringLiteral("Ravtune Configuration"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(f.writesFrom(writes), std::vector<std::string>{}) << "Cancel tries nothing";
}

// A port that does not open: the panel says why, and the port chosen in the configuration
// from its button is opened and the radio identified at once, without a restart.
TEST(NoRadioPanel, APortChosenFromItIsTriedAtOnce)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
    f.failOpen = true;
    startShown(f);
    QWidget* panel = panelOf(f);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const QString body = labelText(panel, "noRadioText");
    EXPECT_TRUE(body.contains(QStringLiteral("cannot be opened: No such device: /dev/ttyS0."))) << body.toStdString();
    EXPECT_EQ(f.openedPort, "COM1");

    f.failOpen = false;
    clickConfigure(panel);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.configureCalls, 1);
    EXPECT_EQ(f.openedPort, "COM2") << "the port just chosen";
    const auto w = f.writes();
    ASSERT_GE(w.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(w.begin(), w.begin() + 4),
              (std::vector<std::string>{"ps1;", "ai0;", ";", "ID;"}));
    ASSERT_NE(f.frame->tuningWindow(), nullptr);
    EXPECT_EQ(f.frame->model().code, 9);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Ravtune"));
}

// The words alone: where, why, and the line, with the radios grouped as the model table
// has them.
TEST(NoRadioText, NamesTheWaitTheLineAndTheRadiosByTheirLine)
{
    using radiolink::LinkState;
    struct Case {
        app::RadioWait wait;
        std::vector<const char*> heading, body;
    };
    const Case cases[] = {
        {{"COM1", "/dev/ttyUSB0", LinkState::NotAnswering, "", {}},
         {"Waiting for the radio on COM1 (/dev/ttyUSB0)"},
         {"no radio answers", "turned on", "cable", "4800 baud, 8 data bits, no parity, 2 stop bits (8N2)"}},
        {{"COM2", "/dev/ttyS1", LinkState::PortGone, "Permission denied", {}},
         {"COM2 (/dev/ttyS1)"},
         {"The port cannot be opened: Permission denied.", "again every 2 seconds"}},
        {{"COM3", "", LinkState::PortGone, "\"COM3\" is not a serial port name (COM1 to COM4).", {}},
         {"Waiting for the radio on COM3"},
         {"cannot be opened: \"COM3\" is not a serial port name (COM1 to COM4)."}},
        {{"COM1", "tcp://shack.local:4001", LinkState::NotAnswering, "", {19200, false}},
         {"network address tcp://shack.local:4001 (COM1)"},
         {"serial server", "The serial server must set its port", "19200 baud"}},
        {{"COM1", "rfc2217://[::1]:2000", LinkState::NotAnswering, "", {}},
         {"network address rfc2217://[::1]:2000"},
         {"serial server", "The radio's computer interface must be set to 4800 baud"}},
    };
    for (const Case& c : cases) {
        const app::NoRadioText t = app::noRadioText(c.wait);
        for (const char* part : c.heading)
            EXPECT_TRUE(t.heading.contains(QLatin1String(part))) << part << " in " << t.heading.toStdString();
        for (const char* part : c.body)
            EXPECT_TRUE(t.body.contains(QLatin1String(part))) << part << " in " << t.body.toStdString();
        EXPECT_FALSE(t.body.contains(QStringLiteral("Kenwood"))) << "the common row is no radio";
        // Every radio of the table, in the group its line puts it in.
        for (const radiolink::RadioModel& m : radiolink::radioModels()) {
            if (m.code == 0)
                continue;
            const QString name = QString::fromLatin1(m.name.data(), static_cast<qsizetype>(m.name.size()));
            const QString heading = m.line.maxBaud <= 4800 ? QStringLiteral("Fixed at 4800 baud: ")
                                                           : QStringLiteral("up to %1 baud").arg(m.line.maxBaud);
            const auto at = t.body.indexOf(heading);
            ASSERT_GE(at, 0) << heading.toStdString();
            // The fixed radios follow their heading up to the full stop; those set in a menu
            // come before theirs, back to the previous group or the sentence's start.
            const QString group =
                m.line.maxBaud <= 4800
                    ? t.body.mid(at).section(QLatin1Char('.'), 0, 0)
                    : t.body.left(at).section(QLatin1Char(';'), -1).section(QLatin1String("menu: "), -1);
            EXPECT_TRUE(group.contains(name)) << name.toStdString() << " in " << group.toStdString();
        }
    }
}
