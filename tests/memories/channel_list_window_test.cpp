/*
 * GUI tests that drive the channel list window, the Select Channels box and the scan through a
 * MemoryFrame with a simulated radio. Each StartedFrame writes a blank memory set to RADIO.RVS,
 * starts up from it, then clears the recorded writes and sleeps, so checks see only what the test
 * itself causes. Rows are chosen with real mouse events, and controls are found by their numeric
 * ids. The scan's timer ticks are stood in for by direct calls to scan().step(), with results read
 * back as radio writes, the scan's table and pause, and the menu's enabled commands.
 */
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "common/ui/stop_dialog.h"
#include "memories/memory_file.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/scan_controller.h"
#include "memories/ui/select_channels_window.h"
#include "radiolink/radio_model.h"
#include "window_fixture.h"

#include <QFile>
#include <QFocusEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::memories;
namespace model = radiolink::model;

namespace {

// A frame after start-up from a memory file holding the blank set.
struct StartedFrame : MemoryFrame {
    // The file is saved under frame.path but started up by its bare name, so startUp looks in the
    // frame's directory.
    explicit StartedFrame(int modelCode) : MemoryFrame(modelCode)
    {
        ChannelList set;
        fillBlankMemorySet(set);
        std::string error;
        saveMemorySet(set, path("RADIO.RVS").toStdString(), &error);
        commands->startUp(QStringLiteral("RADIO.RVS"));
        // Clears the start-up traffic, so a test's write and sleep lists start empty.
        radio.sim->clearWrites();
        radio.clock.clearSleeps();
    }
    // Returns whatever window the commands hold now, which is null once the user has closed it.
    ChannelListWindow* window() { return commands->channelListWindow(); }
};

// Scrolls first, because a row outside the viewport has a rectangle the click would miss. The
// click goes to the viewport, which is the widget that receives a list's mouse events.
void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
}

// Opens Select Channels through the ScanParameters command and marks rows with setSelected rather
// than clicks. A pauseButton of 0 keeps the default choice, 602, which gives pause 2. Returns null
// if no box appeared, so callers must ASSERT on it.
SelectChannelsWindow* chooseChannels(StartedFrame& frame, const std::vector<int>& rows, int pauseButton)
{
    EXPECT_TRUE(frame.commands->handleCommand(ui::cmd::ScanParameters));
    auto* select = frame.mdi.findChild<SelectChannelsWindow*>();
    if (!select)
        return nullptr;
    for (int r : rows)
        select->listBox()->item(r)->setSelected(true);
    if (pauseButton)
        ui::findControl<QRadioButton>(select, pauseButton)->click();
    return select;
}

void pressOk(SelectChannelsWindow* select)
{
    ui::findControl<QPushButton>(select, 116)->click();
}

}  // namespace

TEST(ChannelListWindow, AUsersClickTunesTheRadio)
{
    StartedFrame frame(model::TS850S);
    ChannelListWindow* w = frame.window();
    ASSERT_TRUE(w);
    clickRow(w->listBox(), 7);
    // The length 7 keeps the trailing zero byte in the expected string, since the channel list's
    // tuning write ends with a NUL. The scan writes below have none.
    EXPECT_EQ(frame.radio.writes(), std::vector<std::string>{std::string("mc 07;\0", 7)});
    EXPECT_EQ(frame.radio.state().channel, 7);
}

TEST(ChannelListWindow, FocusAloneSendsNothingAndTheFirstRowCanBeChosen)
{
    StartedFrame frame(model::TS850S);
    QListWidget* list = frame.window()->listBox();
    // The focus event goes straight to the list. It must send nothing, and a click on row 0
    // straight after must still send its command.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(list, &in);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.radio.writes().empty());
    clickRow(list, 0);
    EXPECT_EQ(frame.radio.writes(), std::vector<std::string>{std::string("mc 00;\0", 7)});
}

TEST(ChannelListWindow, ActivationFollowsTheRadiosChannelWithoutSendingOne)
{
    StartedFrame frame(model::TS940S);
    ChannelListWindow* w = frame.window();
    // Both activation and deactivation ask the radio with "IF;", and the selection then follows
    // the simulated radio's channel, 33 or 4.
    for (const auto& [active, channel] : {std::pair{true, 33}, std::pair{false, 4}}) {
        frame.radio.state().channel = channel;
        frame.radio.sim->clearWrites();
        frame.radio.clock.clearSleeps();
        w->activationChanged(active);
        EXPECT_EQ(frame.radio.writes(), std::vector<std::string>{std::string("IF;\0", 4)});
        // Exactly one recorded wait, of 185, follows the query.
        EXPECT_EQ(frame.radio.clock.sleeps(), std::vector<int>{185});
        EXPECT_EQ(w->selectedPosition(), channel);
    }
    // No reply: channel 0.
    frame.radio.sim->radio().setFault(radiosim::Fault::Silent);
    // With the radio silent there is no reply, and the selection falls to position 0.
    w->activationChanged(true);
    EXPECT_EQ(w->selectedPosition(), 0);
}

// The later radios' channel lists name reversed CW and FSK; the first radios' keep "-".
TEST(ChannelListWindow, LaterRadiosNameReversedModes)
{
    struct Case {
        int model;
        const char* cw;
        const char* fsk;
    };
    // Rows read channel, mode and frequency in kHz with three decimals: "00014025000" shows as
    // 14025.000. TS2000 and TS450S name the reversed modes in lower case, while TS850S shows "-".
    const Case cases[] = {{model::TS2000, "07 cw-r 14025.000", "09 fsk-r 14085.000"},
                          {model::TS450S, "07 cw-r 14025.000", "09 fsk-r 14085.000"},
                          {model::TS850S, "07 - 14025.000", "09 - 14085.000"}};
    for (const Case& c : cases) {
        MemoryFrame frame(c.model);
        ChannelList set;
        fillBlankMemorySet(set);
        set.at(7) = makeChannelRecord("07", "00014025000", "7", "00000000000", "0", "0", "0", "");
        set.at(9) = makeChannelRecord("09", "00014085000", "9", "00000000000", "0", "0", "0", "");
        std::string error;
        ASSERT_TRUE(saveMemorySet(set, frame.path("RADIO.RVS").toStdString(), &error));
        frame.commands->startUp(QStringLiteral("RADIO.RVS"));
        auto* w = frame.mdi.findChild<ChannelListWindow*>(QStringLiteral("chanwindow"));
        ASSERT_TRUE(w) << c.model;
        ASSERT_GT(w->listBox()->count(), 9) << c.model;
        EXPECT_EQ(w->listBox()->item(7)->text(), QLatin1String(c.cw)) << c.model;
        EXPECT_EQ(w->listBox()->item(9)->text(), QLatin1String(c.fsk)) << c.model;
        // A blank record shows "-" and a right-aligned 0.000.
        EXPECT_EQ(w->listBox()->item(8)->text(), QStringLiteral("08 -      0.000")) << c.model;
    }
}

TEST(ChannelListWindow, SaveWritesDumpRvs)
{
    StartedFrame frame(model::TS850S);
    EXPECT_TRUE(frame.window()->handleCommand(ui::cmd::Save));
    // The dump must be 8809 bytes and read back equal to the frame's radio list. SaveAs is not
    // handled by this window.
    EXPECT_EQ(QFile(frame.path("DUMP.RVS")).size(), 8809);
    auto dump = loadMemorySet(frame.path("DUMP.RVS").toStdString());
    ASSERT_TRUE(dump) << dump.error;
    EXPECT_EQ(*dump.value, frame.radioList);
    EXPECT_FALSE(frame.window()->handleCommand(ui::cmd::SaveAs));
}

TEST(SelectChannels, LayoutPauseAndOkWithNothingSelectedTakesAll)
{
    StartedFrame frame(model::TS140S);
    SelectChannelsWindow* select = chooseChannels(frame, {}, 0);
    ASSERT_TRUE(select);
    EXPECT_EQ(select->windowTitle(), QStringLiteral("Select Channels"));
    // TS140S offers 31 channels, where the TS850S below offers 100.
    EXPECT_EQ(select->size(), QSize(770, 164));
    EXPECT_EQ(select->listBox()->count(), 31);
    EXPECT_TRUE(ui::findControl<QRadioButton>(select, 602)->isChecked());
    EXPECT_EQ(ui::findControl<QRadioButton>(select, 604)->text(), QStringLiteral("10 "));
    pressOk(select);
    std::vector<int> all(31);
    for (int i = 0; i < 31; ++i)
        all[static_cast<std::size_t>(i)] = i;
    // OK with nothing selected puts every channel, 0 to 30, in the table.
    EXPECT_EQ(frame.commands->scan().state().table, all);
    EXPECT_EQ(frame.commands->scan().state().pause, 2);
    EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::ScanStart));
}

// Wherever the frame is, Select Channels opens on the screen with its list shown; a person
// picks three channels with Ctrl+click and presses OK, and the scan goes through those three.
TEST(SelectChannels, TheListIsShownAndAChosenSubsetIsScanned)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Repeated with the frame at the screen's corner and at its centre, so the box must be placed
    // on screen from either position.
    for (const QPoint& frameAt : {screen.topLeft(), screen.center()}) {
        SCOPED_TRACE(frameAt.x());
        StartedFrame frame(model::TS850S);
        frame.mdi.move(frameAt);
        ASSERT_TRUE(frame.commands->handleCommand(ui::cmd::ScanParameters));
        auto* select = frame.mdi.findChild<SelectChannelsWindow*>();
        ASSERT_TRUE(select);
        EXPECT_TRUE(select->isVisible());
        EXPECT_TRUE(screen.contains(select->frameGeometry()))
            << select->frameGeometry().x() << "," << select->frameGeometry().y();
        auto* list = ui::findControl<QListWidget>(select, 251);
        ASSERT_TRUE(list);
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->count(), 100);
        // A plain click on 12, then Ctrl+clicks on 3 and 7. The table comes out in ascending
        // order, not click order.
        clickRow(list, 12);
        clickRow(list, 3, Qt::ControlModifier);
        clickRow(list, 7, Qt::ControlModifier);
        pressOk(select);
        EXPECT_EQ(frame.commands->scan().state().table, (std::vector<int>{3, 7, 12}));
        frame.commands->startScan();
        frame.commands->scan().step();
        frame.commands->scan().step();
        frame.commands->scan().step();
        // startScan sends the first channel at once, and three steps later the scan has wrapped
        // back to 03.
        EXPECT_EQ(frame.radio.writes(), (std::vector<std::string>{"mc 03;", "mc 07;", "mc 12;", "mc 03;"}));
        frame.commands->scan().stop();
    }
}

// Several channels are picked with plain clicks: each click adds its row or, on a row
// already chosen, takes it away again.
TEST(SelectChannels, EachClickTogglesItsRow)
{
    StartedFrame frame(model::TS850S);
    ASSERT_TRUE(frame.commands->handleCommand(ui::cmd::ScanParameters));
    auto* select = frame.mdi.findChild<SelectChannelsWindow*>();
    ASSERT_TRUE(select);
    auto* list = ui::findControl<QListWidget>(select, 251);
    ASSERT_TRUE(list);
    // Plain clicks toggle: the second click on 3 removes it, leaving {7, 12}.
    for (int row : {12, 3, 7, 3})
        clickRow(list, row);
    pressOk(select);
    EXPECT_EQ(frame.commands->scan().state().table, (std::vector<int>{7, 12}));
}

TEST(SelectChannels, CancelLeavesTheScanAlone)
{
    StartedFrame frame(model::TS850S);
    SelectChannelsWindow* select = chooseChannels(frame, {1, 2}, 606);
    ASSERT_TRUE(select);
    // Control 204 cancels, so neither the selected rows nor pause button 606 take effect: the
    // table stays empty, the pause stays 2, and Start stays disabled.
    ui::findControl<QPushButton>(select, 204)->click();
    EXPECT_EQ(frame.commands->scan().state().count(), 0);
    EXPECT_EQ(frame.commands->scan().state().pause, 2);
    EXPECT_FALSE(frame.menus.commandEnabled(ui::cmd::ScanStart));
}

TEST(Scan, ThreeChannelsWithPauseFive)
{
    StartedFrame frame(model::TS850S);
    SelectChannelsWindow* select = chooseChannels(frame, {12, 3, 7}, 603);
    ASSERT_TRUE(select);
    std::vector<int> pauses;
    // Records each pause the commands announce. OK must announce exactly one, 5, from button 603.
    QObject::connect(frame.commands.get(), &MemoryCommands::scanPauseChosen, [&](int s) { pauses.push_back(s); });
    pressOk(select);
    EXPECT_EQ(pauses, std::vector<int>{5});
    ScanController& scan = frame.commands->scan();

    EXPECT_TRUE(frame.commands->handleCommand(ui::cmd::ScanStart));
    EXPECT_FALSE(frame.menus.commandEnabled(ui::cmd::ScanStart));
    EXPECT_FALSE(frame.menus.commandEnabled(ui::cmd::ScanParameters));
    ASSERT_TRUE(scan.stopDialog());
    EXPECT_EQ(scan.stopDialog()->objectName(), QStringLiteral("S1"));
    EXPECT_EQ(scan.stopDialog()->windowTitle(), QStringLiteral("Scan"));
    EXPECT_TRUE(scan.stopDialog()->isVisible());
    EXPECT_TRUE(scan.timer().isActive());
    // Pause 5 shows as 5120. The tests below show 2048 for the default pause and 1024 with button
    // 601.
    EXPECT_EQ(scan.timer().interval(), 5120);
    // The first step at once.
    EXPECT_EQ(frame.radio.writes(), std::vector<std::string>{"mc 03;"});
    EXPECT_EQ(frame.window()->selectedPosition(), 3);
    // Then one per tick of timer 1.
    for (const char* expected : {"mc 07;", "mc 12;", "mc 03;"}) {
        scan.step();  // what timer 1 calls
        EXPECT_EQ(frame.radio.writes().back(), expected);
    }
    EXPECT_EQ(frame.window()->selectedPosition(), 3);
    // Moving the list's selection during the scan must not itself tune the radio.
    EXPECT_EQ(frame.radio.writes().size(), 4u);  // selecting in the list sent nothing more
    EXPECT_TRUE(frame.radio.clock.sleeps().empty());  // no waits in a scan step

    // Control 1 of the stop box ends the scan and gives back Start, Parameters and Autoscroll.
    ui::findControl<QPushButton>(scan.stopDialog(), 1)->click();
    EXPECT_FALSE(scan.timer().isActive());
    EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::ScanStart));
    EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::ScanParameters));
    EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::AutoscrollStart));

    // A second Start goes on where the scan stopped.
    frame.radio.sim->clearWrites();
    // A new start resumes after the last channel sent (03), so it sends 07 at once.
    frame.commands->startScan();
    EXPECT_EQ(frame.radio.writes(), std::vector<std::string>{"mc 07;"});
    // The old stop box is deleted later, so deferred deletes are run before checking that a fresh
    // box was made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the first box is gone
    ASSERT_TRUE(scan.stopDialog());
    EXPECT_TRUE(scan.stopDialog()->isVisible());
    scan.stop();
}

// STOP, the close box (as the window manager's Alt+F4) and Esc each stop the scan, give
// the menu its commands back and close the box.
TEST(Scan, StopCloseBoxAndEscEachStopAndClose)
{
    // STOP is a mouse click, the close box is closing the native window handle, and Esc is a key
    // press on the box.
    const std::pair<const char*, std::function<void(ui::StopDialog*)>> ways[] = {
        {"STOP", [](ui::StopDialog* d) { QTest::mouseClick(d->stopButton(), Qt::LeftButton); }},
        {"close box", [](ui::StopDialog* d) { d->windowHandle()->close(); }},
        {"Esc", [](ui::StopDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        StartedFrame frame(model::TS850S);
        pressOk(chooseChannels(frame, {1, 2}, 0));
        ScanController& scan = frame.commands->scan();
        frame.commands->startScan();
        // A QPointer turns null once the box is deleted, which the last check relies on.
        QPointer<ui::StopDialog> stop = scan.stopDialog();
        ASSERT_TRUE(stop);
        ASSERT_TRUE(stop->isVisible());
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(stop->frameGeometry()));
        way(stop);
        EXPECT_FALSE(scan.timer().isActive());
        EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::ScanStart));
        EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::ScanParameters));
        // Right after stopping, the box may be gone already or only hidden. After deferred deletes
        // it must be gone.
        EXPECT_TRUE(stop.isNull() || !stop->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(stop.isNull());
    }
}

TEST(Scan, Ts940sPosition25IsSixBytes)
{
    StartedFrame frame(model::TS940S);
    SelectChannelsWindow* select = chooseChannels(frame, {25}, 0);
    ASSERT_TRUE(select);
    pressOk(select);
    frame.commands->startScan();
    frame.commands->scan().step();
    // The TS940S sends position 25 as six bytes with no space. With one channel chosen, the step
    // repeats it.
    EXPECT_EQ(frame.radio.writes(), (std::vector<std::string>{"mc205;", "mc205;"}));
    EXPECT_EQ(frame.commands->scan().timer().interval(), 2048);
    frame.commands->scan().stop();
}

TEST(Scan, WithNothingChosenSendsNothingButRuns)
{
    StartedFrame frame(model::TS850S);
    // With an empty table the timer still runs, but a step writes nothing.
    frame.commands->startScan();
    EXPECT_TRUE(frame.commands->scan().timer().isActive());
    frame.commands->scan().step();
    EXPECT_TRUE(frame.radio.writes().empty());
    frame.commands->scan().stop();
}

TEST(Scan, GoesOnAfterTheUserClosedTheChannelListWindow)
{
    StartedFrame frame(model::TS850S);
    SelectChannelsWindow* select = chooseChannels(frame, {4}, 601);
    pressOk(select);
    // Closes the MDI subwindow holding the list. Running deferred deletes lets the commands drop
    // their pointer to it.
    frame.window()->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame.commands->channelListWindow(), nullptr);
    frame.commands->startScan();
    frame.commands->scan().step();
    // The scan keeps tuning without the window, and button 601 gives an interval of 1024.
    EXPECT_EQ(frame.radio.writes(), (std::vector<std::string>{"mc 04;", "mc 04;"}));
    EXPECT_EQ(frame.commands->scan().timer().interval(), 1024);
    frame.commands->scan().stop();
    // Read Radio makes a new one.
    frame.commands->readRadio();
    EXPECT_NE(frame.commands->channelListWindow(), nullptr);
}
