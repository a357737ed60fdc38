/*
 * Drives the memory commands against a MemoryFrame and checks start-up, Open File, Read Radio,
 * Load Radio and old-list conversion. The tests use the frame's simulated radio with its memories
 * and faults, a scratch directory, scripted dialogs, an MDI area and the shared radio channel
 * list. Each test prepares the radio or a file, runs one command, then inspects the bytes sent to
 * the radio, the dialogs shown, the files on disk, the radio list and the channel list window.
 * Read passes send "mr" commands and load passes send "mw" ones; the helpers below filter those
 * writes and build the sets the tests compare.
 */
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "memories/conversion.h"
#include "memories/memory_file.h"
#include "memories/radio_memories.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/memory_window.h"
#include "radiolink/radio_model.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

using namespace ravtune;
using namespace ravtune::memories;
namespace model = radiolink::model;

namespace {

void writeBytes(const QString& path, const std::string& bytes)
{
    // Writes the bytes as given, with no format applied, so a test can plant truncated or altered
    // files.
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

std::vector<std::string> readCommands(const SimRadio& radio)
{
    std::vector<std::string> out;
    for (const std::string& w : radio.writes()) {
        // rfind with a start position of 0 only matches at the front, so this keeps only the
        // writes that begin with "mr".
        if (w.rfind("mr", 0) == 0)
            out.push_back(w);
    }
    return out;
}

// Starts from the blank set so that every other channel stays at its empty marker.
ChannelList listWith(int channel, const char* frequency, const char* mode)
{
    ChannelList list;
    fillBlankMemorySet(list);
    list.at(channel).frequency = frequency;
    list.at(channel).mode = mode;
    return list;
}

// The start-up step with its result (inline, it has ended when startUp returns).
StartupMemories startUpNow(MemoryCommands& commands, const QString& name)
{
    StartupMemories result;
    // The callback copies the result out; the caller reads it as soon as startUp returns.
    commands.startUp(name, [&result](StartupMemories done) { result = done; });
    return result;
}

}  // namespace

TEST(StartUp, MissingFileReadsEveryChannelAndWritesTheFile)
{
    MemoryFrame frame(model::TS940S);
    frame.radio.state().memories[25] = {.frequencyHz = 7'050'000, .mode = '1'};
    const StartupMemories result = startUpNow(*frame.commands, QStringLiteral("RADIO.RVS"));
    // No file was found, so the program reads the radio and then writes the file from what it
    // read.
    EXPECT_FALSE(result.fileFound);
    EXPECT_TRUE(result.read);
    EXPECT_TRUE(result.written);
    // TS-940S: channels 00-39 only, "mr0" with its own channel field.
    const auto reads = readCommands(frame.radio);
    // The TS-940S holds channels 00 to 39, so exactly 40 reads are sent.
    ASSERT_EQ(reads.size(), 40u);
    EXPECT_EQ(reads[25], std::string("mr0205;", 7));
    // The file written is a full set (8809 bytes, the same size as any stored set), even though
    // the model has only 40 channels.
    EXPECT_EQ(QFile(frame.path("RADIO.RVS")).size(), 8809);
    auto saved = loadMemorySet(frame.path("RADIO.RVS").toStdString());
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(saved.value->at(25).frequency, "00007050000");
    EXPECT_EQ(saved.value->at(45).frequency, "00000000000");  // outside the model: blank

    ChannelListWindow* window = frame.commands->channelListWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Available Channels"));
    // The window size follows the model: 320 wide for this 40-channel radio, and 800 wide for the
    // 100-channel TS-850S below.
    EXPECT_EQ(window->parentWidget()->size(), QSize(320, 436));
    ASSERT_EQ(window->listBox()->count(), 40);
    // Mode '1' shows as lsb, and 7,050,000 Hz shows as 7050.000.
    EXPECT_EQ(window->listBox()->item(25)->text(), QStringLiteral("25 lsb   7050.000"));
    EXPECT_EQ(frame.radioList.at(25).frequency, "00007050000");
}

TEST(StartUp, FoundFileIsLoadedWithoutTouchingTheRadio)
{
    MemoryFrame frame(model::TS850S);
    std::string error;
    ASSERT_TRUE(saveMemorySet(listWith(95, "00014000000", "3"), frame.path("radio.rvs").toStdString(), &error));
    const StartupMemories result = startUpNow(*frame.commands, QStringLiteral("radio.rvs"));
    EXPECT_TRUE(result.fileFound);
    EXPECT_TRUE(result.loaded);
    // A file that loads leaves the radio untouched: nothing at all is written to it.
    EXPECT_TRUE(frame.radio.writes().empty());
    EXPECT_EQ(frame.commands->radioChannels().at(95).frequency, "00014000000");
    ChannelListWindow* window = frame.commands->channelListWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->parentWidget()->size(), QSize(800, 436));
    ASSERT_EQ(window->listBox()->count(), 100);
    EXPECT_EQ(window->listBox()->item(95)->text(), QStringLiteral("95 cw 14000.000"));
}

TEST(StartUp, SilentRadioIsReportedAndNoFileWritten)
{
    // Silent radio: the reads get no reply, so one error is shown, no file is created, and the
    // list keeps the blank 100-record set.
    MemoryFrame frame(model::R5000);
    frame.radio.sim->radio().setFault(radiosim::Fault::Silent);
    const StartupMemories result = startUpNow(*frame.commands, QStringLiteral("RADIO.RVS"));
    EXPECT_FALSE(result.read);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(QFile::exists(frame.path("RADIO.RVS")));
    ASSERT_EQ(frame.dialogs.of("error").size(), 1u);
    EXPECT_EQ(frame.radioList.count(), 100);  // the blank set, not empty replies
    EXPECT_EQ(frame.radioList.at(0).frequency, "00000000000");
}

TEST(StartUp, ChannelListWindowSizeAndLinesByModel)
{
    // Each case gives a model, its window size and its line count. The TS-140S has 31 lines and a
    // shorter window.
    const std::tuple<int, QSize, int> cases[] = {
        {model::TS940S, {320, 436}, 40}, {model::TS140S, {320, 356}, 31}, {model::TS440S, {800, 436}, 100}};
    for (const auto& [m, size, lines] : cases) {
        MemoryFrame frame(m);
        std::string error;
        ASSERT_TRUE(saveMemorySet(listWith(0, "00014000000", "3"), frame.path("R.RVS").toStdString(), &error));
        frame.commands->startUp(QStringLiteral("R.RVS"));
        ChannelListWindow* w = frame.commands->channelListWindow();
        EXPECT_EQ(w->parentWidget()->size(), size) << m;
        EXPECT_EQ(w->listBox()->count(), lines) << m;
        // The list control (id 250) is 320 high on the TS-140S and 410 on the others.
        EXPECT_EQ(ui::findControl<QListWidget>(w, 250)->height(), m == model::TS140S ? 320 : 410);
    }
}

// Crafted bad files: each gives a message, leaves the data as it was, and the program goes on.
TEST(BadFiles, AreRefusedWithAMessageAndNothingChanges)
{
    ChannelList good;
    fillBlankMemorySet(good);
    // Every bad file starts as a valid stored blank set with a single change, so each case tests
    // just one fault.
    const std::string bytes = storeMemorySet(good);
    std::string wrongId = bytes;
    wrongId[0] = static_cast<char>(0xE9);  // old list id
    std::string count30000 = bytes;
    // The count is stored low byte first at offsets 2 and 3: 30000 is 0x7530, so it becomes 0x30
    // then 0x75.
    count30000[2] = static_cast<char>(30000 & 0xFF);
    count30000[3] = static_cast<char>(30000 >> 8);
    std::string length255 = bytes;
    length255[8 + 88 * 10 + 23] = static_cast<char>(255);
    const std::pair<const char*, std::string> files[] = {
        {"truncated", bytes.substr(0, 4000)},
        {"wrong type id", wrongId},
        {"count 30000", count30000},
        {"length byte 255", length255},
    };
    // Each bad file is tried twice: as the radio memory file at start-up, and through Open File.
    for (const auto& [why, content] : files) {
        // At start-up: the radio channel list stays as it was.
        {
            MemoryFrame frame(model::TS850S);
            // The "kept" marker shows that a refused file leaves the shared radio list as it was.
            fillBlankMemorySet(frame.radioList);
            frame.radioList.at(1).comment = "kept";
            writeBytes(frame.path("RADIO.RVS"), content);
            const StartupMemories result = startUpNow(*frame.commands, QStringLiteral("RADIO.RVS"));
            EXPECT_TRUE(result.fileFound) << why;
            EXPECT_FALSE(result.loaded) << why;
            ASSERT_EQ(frame.dialogs.of("error").size(), 1u) << why;
            EXPECT_TRUE(frame.dialogs.of("error")[0].text.contains(QStringLiteral("RADIO.RVS"))) << why;
            EXPECT_EQ(frame.radioList.at(1).comment, "kept") << why;
            EXPECT_TRUE(frame.radio.writes().empty()) << why;
            // Even after a refused file, start-up still leaves a channel list window open.
            EXPECT_TRUE(frame.commands->channelListWindow()) << why;
        }
        // Open File: no window, a message.
        {
            MemoryFrame frame(model::TS850S);
            writeBytes(frame.path("BAD.RVS"), content);
            // The scripted dialog returns this path as the file chosen in the open box.
            frame.dialogs.openAnswers.push_back(frame.path("BAD.RVS"));
            EXPECT_EQ(frame.commands->openFile(), nullptr) << why;
            EXPECT_EQ(frame.dialogs.of("error").size(), 1u) << why;
            EXPECT_TRUE(frame.mdi.subWindowList().isEmpty()) << why;
            // The program goes on: a new list still opens.
            EXPECT_TRUE(frame.commands->newList()) << why;
        }
    }
}

TEST(OpenFile, MaskAndCancel)
{
    MemoryFrame frame(model::TS850S);
    // No answer is queued, so nothing is opened; the dialog only records the mask it was shown.
    EXPECT_TRUE(frame.commands->handleCommand(ui::cmd::OpenFile));
    EXPECT_EQ(frame.dialogs.masks, std::vector<QString>{QStringLiteral("*.RVS")});
    EXPECT_TRUE(frame.mdi.subWindowList().isEmpty());
    // Each letter becomes a bracket holding both cases, and "*" is kept, so "x.rvs" matches as
    // well as "X.RVS".
    EXPECT_EQ(caseInsensitiveMask(QStringLiteral("*.RVS")), QStringLiteral("*.[Rr][Vv][Ss]"));
}

TEST(OpenFile, TheRadioMemoryFileStartsAtTheRadiosChannel)
{
    MemoryFrame frame(model::TS850S);
    std::string error;
    ASSERT_TRUE(saveMemorySet(listWith(0, "00014000000", "3"), frame.path("RADIO.RVS").toStdString(), &error));
    frame.commands->startUp(QStringLiteral("RADIO.RVS"));
    // This selects channel 30 as the radio's channel, the row that opening the radio's own file
    // should start on.
    frame.commands->channelListWindow()->selectPosition(30);

    // The stored name is lower case and the opened path is upper case; they still count as the
    // same file.
    frame.commands->setRadioMemoryFileName(QStringLiteral("radio.rvs"));  // matched without regard to case
    MemoryWindow* w = frame.commands->openFile(frame.path("RADIO.RVS"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->listBox()->currentRow(), 30);
    // The test expects 21 * 15 = 315, or the bar's maximum if that is smaller. Row 30 is scrolled
    // into view instead of being left at the top.
    EXPECT_EQ(w->scrollArea()->verticalScrollBar()->value(),
              std::min(21 * 15, w->scrollArea()->verticalScrollBar()->maximum()));
    EXPECT_GT(w->scrollArea()->verticalScrollBar()->value(), 0);

    // Another file starts at the top.
    ASSERT_TRUE(saveMemorySet(listWith(0, "00014000000", "3"), frame.path("OTHER.RVS").toStdString(), &error));
    MemoryWindow* other = frame.commands->openFile(frame.path("OTHER.RVS"));
    // Any other file opens at row 0, whatever the radio's channel is.
    EXPECT_EQ(other->listBox()->currentRow(), 0);
}

TEST(ReadRadio, ReplacesTheChannelListWindowAndRefillsTheList)
{
    MemoryFrame frame(model::TS850S);
    std::string error;
    ASSERT_TRUE(saveMemorySet(listWith(0, "00014000000", "3"), frame.path("R.RVS").toStdString(), &error));
    frame.commands->startUp(QStringLiteral("R.RVS"));
    QPointer<ChannelListWindow> old = frame.commands->channelListWindow();
    // Channel 7 also has a second side at 3,600,000 Hz, which the second read of the channel
    // brings back.
    frame.radio.state().memories[7] = {.frequencyHz = 3'550'000, .mode = '1', .flag = '0',
                                       .frequency2Hz = 3'600'000, .mode2 = '1'};
    // Timers due during the pass must not run in it: a 0 ms one may run before the first
    // exchange, a 50 ms one (due in the middle, the pass being 33 s) only after the last.
    QTimer::singleShot(0, [&] { frame.radio.link->write("fa00007000000;", 14); });
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { frame.radio.link->write("fb00007000000;", 14); });
    ticking.start(1);
    EXPECT_TRUE(frame.commands->handleCommand(ui::cmd::ReadRadio));
    ticking.stop();
    // Read Radio destroys the old channel list window; the QPointer turns null when it is deleted.
    EXPECT_TRUE(old.isNull());
    {
        const auto w = frame.radio.writes();
        // The loop finds the first and last "mr" writes. Every write between them must also be
        // "mr", which proves no timer ran mid-pass.
        std::size_t firstRead = w.size(), lastRead = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (w[i].rfind("mr", 0) == 0) {
                firstRead = std::min(firstRead, i);
                lastRead = i;
            }
        }
        ASSERT_LT(firstRead, lastRead);
        for (std::size_t i = firstRead; i <= lastRead; ++i)
            EXPECT_EQ(w[i].substr(0, 2), "mr") << "a timer ran in the pass: " << w[i];
    }
    frame.radio.sim->clearWrites();
    frame.commands->readRadio();
    ChannelListWindow* now = frame.commands->channelListWindow();
    ASSERT_TRUE(now);
    EXPECT_EQ(frame.mdi.subWindowList().size(), 1);
    const auto reads = readCommands(frame.radio);
    // Each channel is read twice, "mr0" and then "mr1", so 100 channels give 200 reads. Channel
    // 7's reads sit at index 14 and 15.
    ASSERT_EQ(reads.size(), 200u);
    EXPECT_EQ(reads[14], std::string("mr0 07;", 7));
    EXPECT_EQ(reads[15], std::string("mr1 07;", 7));
    EXPECT_EQ(frame.radioList.at(7).frequency2, "00003600000");
    // Channel 0 is now the radio's blank reply, not the 14 MHz value the file held.
    EXPECT_EQ(frame.radioList.at(0).frequency, "00000000000");  // the radio's, not the file's
    EXPECT_EQ(now->listBox()->item(7)->text(), QStringLiteral("07 lsb   3550.000"));
}

// The radio memory file is the program's copy of what the radio holds: a completed Read
// Radio writes it anew (so the next start shows these channels), a channel that could not
// be read keeping what the file held for it.
TEST(ReadRadio, ACompletedReadRefreshesTheMemoryFile)
{
    MemoryFrame frame(model::TS850S);
    std::string error;
    ChannelList before = listWith(3, "00014000000", "3");
    before.at(5).frequency = "00021000000";
    ASSERT_TRUE(saveMemorySet(before, frame.path("R.RVS").toStdString(), &error));
    frame.commands->startUp(QStringLiteral("R.RVS"));
    // Meanwhile the person saved the radio's file with channel 5 changed.
    before.at(5).frequency = "00028000000";
    ASSERT_TRUE(saveMemorySet(before, frame.path("R.RVS").toStdString(), &error));
    // Channels 3, 5 and 6 hold new values on the radio; channel 5's reply is the one spoiled
    // below.
    frame.radio.state().memories[3] = {.frequencyHz = 7'003'000, .mode = '1'};
    frame.radio.state().memories[5] = {.frequencyHz = 7'005'000, .mode = '1'};
    frame.radio.state().memories[6] = {.frequencyHz = 7'006'000, .mode = '1'};
    // The reply to channel 5's first read is cut short, so that channel is left not read.
    frame.radio.sim->onWrite([&](std::string_view bytes) {
        if (bytes.starts_with("mr0 05;"))
            frame.radio.sim->radio().spoilNext(radiosim::Fault::CutShort);
    });
    EXPECT_TRUE(frame.commands->handleCommand(ui::cmd::ReadRadio));

    const Parsed<ChannelList> saved = loadMemorySet(frame.path("R.RVS").toStdString());
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(saved.value->at(3).frequency, "00007003000");
    EXPECT_EQ(saved.value->at(6).frequency, "00007006000");
    // The unread channel takes 28 MHz, the file's value at the time of the pass, not the 21 MHz
    // loaded at start-up.
    EXPECT_EQ(saved.value->at(5).frequency, "00028000000") << "not read: what the file held";
    EXPECT_EQ(frame.radioList.at(5).frequency, "00028000000");
    EXPECT_TRUE(frame.radioList.at(5).notRead);
    // Exactly one box is shown, and it names the unread channel.
    ASSERT_EQ(frame.dialogs.boxes.size(), 1u);
    EXPECT_TRUE(frame.dialogs.boxes[0].text.startsWith(QStringLiteral("Channel 05 could not be read")));
}

// A refresh that cannot be written says so, naming the file; the list shows what was read.
TEST(ReadRadio, AMemoryFileThatCannotBeWrittenIsNamed)
{
    MemoryFrame frame(model::TS850S);
    std::string error;
    ASSERT_TRUE(saveMemorySet(listWith(3, "00014000000", "3"), frame.path("R.RVS").toStdString(), &error));
    frame.commands->startUp(QStringLiteral("R.RVS"));
    // Permissions do not stop root: a directory where the file should be.
    ASSERT_TRUE(QFile::remove(frame.path("R.RVS")));
    // A directory under the file's name makes the write fail, even for a user whom permissions
    // would not stop.
    ASSERT_TRUE(QDir(frame.dir.path()).mkdir(QStringLiteral("R.RVS")));
    frame.radio.state().memories[3] = {.frequencyHz = 7'003'000, .mode = '1'};
    frame.commands->readRadio();

    const auto errors = frame.dialogs.of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, QStringLiteral("File error"));
    EXPECT_TRUE(errors[0].text.contains(frame.path("R.RVS"))) << errors[0].text.toStdString();
    // The list still shows the values just read, even though they could not be saved.
    EXPECT_EQ(frame.commands->channelListWindow()->listBox()->item(3)->text(), QStringLiteral("03 lsb   7003.000"));
}

TEST(ReadRadio, SilentRadioKeepsTheList)
{
    MemoryFrame frame(model::TS850S);
    std::string error;
    ASSERT_TRUE(saveMemorySet(listWith(3, "00014000000", "3"), frame.path("R.RVS").toStdString(), &error));
    frame.commands->startUp(QStringLiteral("R.RVS"));
    // With the radio silent, the list and its lines keep the file's values.
    frame.radio.sim->radio().setFault(radiosim::Fault::Silent);
    frame.commands->readRadio();
    EXPECT_EQ(frame.dialogs.of("error").size(), 1u);
    EXPECT_EQ(frame.radioList.at(3).frequency, "00014000000");
    EXPECT_EQ(frame.commands->channelListWindow()->listBox()->item(3)->text(), QStringLiteral("03 cw 14000.000"));
}

// With no radio, or one that stops answering part way, the pass ends after three
// unanswered reads in a row (each read tried twice), keeps the list and says why.
TEST(ReadRadio, ThreeUnansweredReadsInARowStopThePassAndKeepTheList)
{
    struct Case {
        const char* why;
        int silentFrom;  // the channel whose read finds the radio gone
        std::vector<std::string> lastReads;
    };
    // With no radio, the reads of 00 side 0, 00 side 1 and 01 side 0 each go out twice, six writes
    // in all, and none is answered.
    const Case cases[] = {
        {"no radio", 0, {"mr0 00;", "mr0 00;", "mr1 00;", "mr1 00;", "mr0 01;", "mr0 01;"}},
        {"silent from channel 40", 40, {"mr1 39;", "mr0 40;", "mr0 40;", "mr1 40;", "mr1 40;", "mr0 41;", "mr0 41;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MemoryFrame frame(model::TS850S);
        std::string error;
        ASSERT_TRUE(saveMemorySet(listWith(3, "00014000000", "3"), frame.path("R.RVS").toStdString(), &error));
        frame.commands->startUp(QStringLiteral("R.RVS"));
        frame.radio.state().memories[3] = {.frequencyHz = 7'003'000, .mode = '1'};
        frame.radio.sim->clearWrites();
        frame.radio.clock.clearSleeps();
        if (c.silentFrom == 0)
            frame.radio.sim->radio().setFault(radiosim::Fault::Silent);
        else
            frame.radio.sim->onWrite([&frame, c](std::string_view bytes) {
                // The built text has no zero padding, so it only matches two-digit channels; the
                // case silent from channel 0 uses setFault instead.
                if (bytes.substr(0, 7) == "mr0 " + std::to_string(c.silentFrom) + ";")
                    frame.radio.sim->radio().setFault(radiosim::Fault::Silent);
            });
        EXPECT_TRUE(frame.commands->handleCommand(ui::cmd::ReadRadio));

        const std::vector<std::string>& expected = c.lastReads;
        const auto reads = readCommands(frame.radio);
        ASSERT_GE(reads.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(reads.end() - static_cast<long>(expected.size()), reads.end()), expected);
        // For silent from 40: 40 channels answered twice each make 80 reads, plus 6 unanswered
        // writes, 86 in all.
        EXPECT_EQ(reads.size(), c.silentFrom * 2 + 6u) << "nothing read after the third unanswered read";
        ASSERT_EQ(frame.dialogs.of("error").size(), 1u);
        EXPECT_EQ(frame.dialogs.of("error")[0].text,
                  QStringLiteral("The radio is not answering: three memory reads in a row got no reply, so "
                                 "reading stopped. The channel list is unchanged. Check that the radio is on "
                                 "and connected."));
        EXPECT_EQ(frame.radioList.at(3).frequency, "00014000000") << "the list as it was";
        EXPECT_EQ(frame.commands->channelListWindow()->listBox()->item(3)->text(), QStringLiteral("03 cw 14000.000"));
    }
}

// The three ways a person stops a pass from its progress box: its Cancel button, Esc,
// and the box's close box. Each is posted, to arrive while the pass runs.
const std::pair<const char*, std::function<void(QWidget*)>> kCancelWays[] = {
    {"Cancel", [](QWidget* box) {
         // Control id 2 is the box's Cancel button. Press and release are posted at its centre, so
         // they arrive only when the pass processes events.
         QWidget* cancel = ui::findControl<QPushButton>(box, 2);
         ASSERT_TRUE(cancel && cancel->isVisible());
         const QPoint at = cancel->rect().center();
         QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonPress, at, cancel->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
         QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonRelease, at, cancel->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
     }},
    {"Esc", [](QWidget* box) {
         // Esc goes to the box as a key press. The close-box way below posts a QCloseEvent to the
         // box's QWindow, as a close from the window frame would.
         QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
     }},
    {"close box", [](QWidget* box) { QCoreApplication::postEvent(box->windowHandle(), new QCloseEvent); }},
};

// A person cancels a long read: with the Cancel button, Esc or the box's close box, while
// channel 10 is being read. The pass stops there; the channel list and the memory file stay
// as they were, and a message says so.
TEST(ReadRadio, CancelKeepsTheListAndTheFileAndSaysSo)
{
    for (const auto& [name, way] : kCancelWays) {
        SCOPED_TRACE(name);
        MemoryFrame frame(model::TS850S);
        std::string error;
        ASSERT_TRUE(saveMemorySet(listWith(3, "00014000000", "3"), frame.path("R.RVS").toStdString(), &error));
        frame.commands->startUp(QStringLiteral("R.RVS"));
        QFile file(frame.path("R.RVS"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        frame.radio.state().memories[3] = {.frequencyHz = 7'003'000, .mode = '1'};
        frame.radio.sim->clearWrites();
        // The init-capture gives the lambda a reference of its own to the cancel way taken from
        // the loop binding.
        frame.radio.sim->onWrite([&, &way = way](std::string_view bytes) {
            // The cancel fires only when channel 10's first read is written, and only at a visible
            // box named memoryPassProgress.
            if (bytes.substr(0, 7) != "mr0 10;")
                return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("memoryPassProgress") && w->isVisible())
                    way(w);
            }
        });
        // Behind the message the channel list shows what it holds, not an empty window.
        std::vector<std::string> behind;
        // Each box shown records what the channel list window holds at that moment. "no list"
        // marks a missing, hidden or short list.
        frame.dialogs.whileShown = [&](const ScriptedDialogs::Box&) {
            const ChannelListWindow* shown = frame.commands->channelListWindow();
            behind.push_back(shown && shown->isVisible() && shown->listBox()->count() == 100
                                 ? shown->listBox()->item(3)->text().toStdString()
                                 : "no list");
        };
        EXPECT_TRUE(frame.commands->handleCommand(ui::cmd::ReadRadio));
        // Clearing the hook stops later writes from cancelling again.
        frame.radio.sim->onWrite({});
        EXPECT_EQ(behind, std::vector<std::string>{"03 cw 14000.000"});

        const auto reads = readCommands(frame.radio);
        ASSERT_FALSE(reads.empty());
        // The cancel arrives during channel 10's first read, yet its second read still goes out,
        // and channel 11 is never begun.
        EXPECT_EQ(reads.back(), "mr1 10;") << "the channel at work is finished, no other is begun";
        ASSERT_EQ(frame.dialogs.of("inform").size(), 1u);
        EXPECT_EQ(frame.dialogs.of("inform")[0].text,
                  QStringLiteral("Reading the radio's memories was cancelled. The channel list and the memory "
                                 "file are unchanged."));
        EXPECT_TRUE(frame.dialogs.of("error").empty());
        EXPECT_EQ(frame.radioList.at(3).frequency, "00014000000");
        EXPECT_EQ(frame.commands->channelListWindow()->listBox()->item(3)->text(), QStringLiteral("03 cw 14000.000"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The memory file keeps the same bytes it had before the pass.
        EXPECT_EQ(file.readAll(), before);
        // After a cancel, no visible progress box is left behind.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QLatin1String("memoryPassProgress") && w->isVisible());
    }
}

TEST(ReadRadio, ALostPortKeepsTheList)
{
    MemoryFrame frame(model::TS850S);
    std::string error;
    ASSERT_TRUE(saveMemorySet(listWith(3, "00014000000", "3"), frame.path("R.RVS").toStdString(), &error));
    frame.commands->startUp(QStringLiteral("R.RVS"));
    // The port disappears before the pass; the single error says it was lost, and the list keeps
    // the file's values.
    frame.radio.sim->vanish();
    frame.commands->readRadio();
    ASSERT_EQ(frame.dialogs.of("error").size(), 1u);
    EXPECT_TRUE(frame.dialogs.of("error")[0].text.contains(QStringLiteral("lost")));
    EXPECT_EQ(frame.radioList.at(3).frequency, "00014000000");
}

TEST(LoadRadio, PerModelWriteSequencesThenStatusThenReadBack)
{
    struct Case {
        int model;
        int channel;
        std::vector<std::string> writes;  // the "mw" writes of that channel
    };
    // Each expected write is 25 bytes long; the explicit length keeps the trailing NUL. A case
    // with an empty list, such as channel 45 on the 40-channel TS-940S, expects no write for that
    // channel.
    const Case cases[] = {
        {model::TS940S, 25, {std::string("mw0205000070500001" "0    ;\0", 25)}},
        {model::TS940S, 45, {}},
        {model::TS850S, 25,
         {std::string("mw1 25000071000002" "0    ;\0", 25), std::string("mw0 25000070500001" "0    ;\0", 25)}},
        {model::TS140S, 5, {std::string("mw0 05000070500001" "0    ;\0", 25)}},
        {model::TS140S, 15,
         {std::string("mw1 15000071000002" "0    ;\0", 25), std::string("mw0 15000070500001" "0    ;\0", 25)}},
        {model::TS140S, 35, {}},
    };
    for (const Case& c : cases) {
        MemoryFrame frame(c.model);
        ChannelList set;
        fillBlankMemorySet(set);
        set.at(c.channel) = makeChannelRecord(set.at(c.channel).channel, "00007050000", "1", "00007100000", "2", "0",
                                              "0", "x");
        std::string error;
        ASSERT_TRUE(saveMemorySet(set, frame.path("SET.RVS").toStdString(), &error));
        MemoryWindow* w = frame.commands->openFile(frame.path("SET.RVS"));
        ASSERT_TRUE(w);
        frame.radio.state().channel = 12;
        frame.dialogs.answerYes = true;
        EXPECT_TRUE(w->handleCommand(ui::cmd::LoadRadio));

        std::vector<std::string> mine;
        // Writes are matched by the model's own channel field or by a space plus the two digits,
        // both found at bytes 3 to 5.
        const std::string field = memoryChannelField(set.at(c.channel).channel, radiolink::radioModelFor(c.model));
        for (const std::string& wr : frame.radio.writesStarting("mw")) {
            if (wr.substr(3, 3) == field || wr.substr(3, 3) == " " + set.at(c.channel).channel)
                mine.push_back(wr);
        }
        EXPECT_EQ(mine, c.writes) << c.model << " ch " << c.channel;

        // After the writes: "IF;" and the radio's channel selected, then the full read.
        const auto all = frame.radio.writes();
        std::size_t ifAt = 0;
        // The status request "IF;" is 4 bytes with its NUL. Before it come only "mw" writes; after
        // it come only "mr" reads.
        while (ifAt < all.size() && all[ifAt] != std::string("IF;\0", 4))
            ++ifAt;
        ASSERT_LT(ifAt, all.size());
        for (std::size_t i = 0; i < ifAt; ++i)
            EXPECT_EQ(all[i].substr(0, 2), "mw");
        for (std::size_t i = ifAt + 1; i < all.size(); ++i)
            EXPECT_EQ(all[i].substr(0, 2), "mr");
        // The memory window's row follows the radio's channel (12) taken from the status reply.
        EXPECT_EQ(w->listBox()->currentRow(), 12);
        // The channel list window shows what the radio now holds.
        ChannelListWindow* list = frame.commands->channelListWindow();
        ASSERT_TRUE(list);
        // Channels outside the model are never written, so there is nothing new to look for in the
        // list.
        if (!c.writes.empty()) {
            EXPECT_EQ(frame.radioList.at(c.channel).frequency, "00007050000");
            EXPECT_TRUE(list->listBox()->item(c.channel)->text().endsWith(QStringLiteral("7050.000")));
        }
    }
}

TEST(LoadRadio, WaitsBetweenWrites)
{
    MemoryFrame frame(model::TS850S);
    MemoryWindow* w = frame.commands->newList();
    frame.radio.clock.clearSleeps();
    frame.dialogs.answerYes = true;
    w->handleCommand(ui::cmd::LoadRadio);
    const auto& sleeps = frame.radio.clock.sleeps();
    // 100 channels x (mw1, wait, mw0, wait), then IF; and 200 reads, each 165 ms.
    ASSERT_EQ(sleeps.size(), 200u + 1u + 200u);
    for (int s : sleeps)
        EXPECT_EQ(s, 165);
}

// Load Radio overwrites the radio's channels, so it asks first, naming the set, the radio
// and the channels that change (those the model holds); No sends nothing at all.
TEST(LoadRadio, AsksFirstAndNoSendsNothing)
{
    struct Case {
        int model;
        const char* file;  // nullptr: a set from New List
        const char* question;
    };
    const Case cases[] = {
        {model::TS850S, "SET.RVS",
         "Load the memory set SET.RVS into the TS-850S? It replaces what the radio holds in 100 memory channels "
         "(00 to 99)."},
        {model::TS940S, "SET.RVS",
         "Load the memory set SET.RVS into the TS-940S? It replaces what the radio holds in 40 memory channels "
         "(00 to 39)."},
        {model::TS140S, "Field Day.rvs",
         "Load the memory set Field Day.rvs into the TS-140S? It replaces what the radio holds in 31 memory "
         "channels (00 to 30)."},
        {model::TS850S, nullptr,
         "Load the untitled memory set into the TS-850S? It replaces what the radio holds in 100 memory channels "
         "(00 to 99)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        MemoryFrame frame(c.model);
        MemoryWindow* w = nullptr;
        if (c.file) {
            std::string error;
            ASSERT_TRUE(saveMemorySet(listWith(3, "00014000000", "3"), frame.path(c.file).toStdString(), &error));
            w = frame.commands->openFile(frame.path(c.file));
        } else {
            w = frame.commands->newList();
        }
        ASSERT_TRUE(w);
        frame.radio.state().memories[3] = {.frequencyHz = 7'003'000, .mode = '1'};
        frame.radio.sim->clearWrites();
        // Answering No to the question must leave the radio's memories exactly as they were.
        frame.dialogs.answerYes = false;
        EXPECT_TRUE(w->handleCommand(ui::cmd::LoadRadio));

        const auto asked = frame.dialogs.of("question");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].caption, QStringLiteral("Load Radio"));
        // The count and range come from the model: 100 channels (00 to 99) on the TS-850S, 31 (00
        // to 30) on the TS-140S.
        EXPECT_EQ(asked[0].text.toStdString(), c.question);
        EXPECT_TRUE(frame.radio.writes().empty()) << "No sends nothing";
        EXPECT_EQ(frame.radio.state().memories[3].frequencyHz, 7'003'000);
        // Only the question box is shown, with no other message after it.
        EXPECT_EQ(frame.dialogs.boxes.size(), 1u) << "and says nothing more";
    }
}

// Memory writes get no reply, so a switched-off radio shows only in the status read
// after them: the person is told the channels may not have reached the radio, and no
// read-back follows to report a failed "reading" they never asked for.
TEST(LoadRadio, ASilentRadioIsReportedAsAFailedLoadWithoutAReadBack)
{
    MemoryFrame frame(model::TS850S);
    std::string error;
    ASSERT_TRUE(saveMemorySet(listWith(3, "00014000000", "3"), frame.path("SET.RVS").toStdString(), &error));
    MemoryWindow* w = frame.commands->openFile(frame.path("SET.RVS"));
    ASSERT_TRUE(w);
    frame.radio.sim->radio().setFault(radiosim::Fault::Silent);
    frame.dialogs.answerYes = true;
    EXPECT_TRUE(w->handleCommand(ui::cmd::LoadRadio));

    // A silent status reply stops the pass before any "mr" read is sent.
    EXPECT_TRUE(readCommands(frame.radio).empty()) << "no read-back";
    ASSERT_EQ(frame.dialogs.of("error").size(), 1u);
    EXPECT_EQ(frame.dialogs.of("error")[0].caption.toStdString(), "Load Radio");
    EXPECT_EQ(frame.dialogs.of("error")[0].text.toStdString(),
              std::string("The radio did not answer after the channels were sent: it may be off or not "
                             "connected, and may not hold them. Check the radio and the cable, then Load Radio "
                             "again. The memory set and its file are unchanged."));
    // A failed load leaves the memory window unmodified.
    EXPECT_FALSE(w->isModified());
}

// A person stops a long load with the Cancel button, Esc or the box's close box while
// channel 10's first write is on the wire. Channel 10 is finished (its "mw0" after its
// "mw1"), no other is begun; the radio is asked its channel as after a whole load, but
// the half-minute read-back does not run. The other channels keep what the radio had,
// the set and its file are untouched, and a message says which channels were written.
TEST(LoadRadio, CancelStopsAfterTheChannelAtWorkAndSaysSo)
{
    for (const auto& [name, way] : kCancelWays) {
        SCOPED_TRACE(name);
        MemoryFrame frame(model::TS850S);
        std::string error;
        ASSERT_TRUE(saveMemorySet(listWith(3, "00014000000", "3"), frame.path("R.RVS").toStdString(), &error));
        frame.commands->startUp(QStringLiteral("R.RVS"));
        QPointer<ChannelListWindow> channelWindow = frame.commands->channelListWindow();
        const ChannelList radioListBefore = frame.radioList;

        ChannelList set;
        fillBlankMemorySet(set);
        // Every channel of the set holds the same values, so the exact write sequence can be
        // predicted.
        for (ChannelRecord& r : set)
            r = makeChannelRecord(r.channel, "00007050000", "1", "00007100000", "2", "0", "0", "x");
        ASSERT_TRUE(saveMemorySet(set, frame.path("SET.RVS").toStdString(), &error));
        QFile file(frame.path("SET.RVS"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray fileBefore = file.readAll();
        file.close();
        MemoryWindow* w = frame.commands->openFile(frame.path("SET.RVS"));
        ASSERT_TRUE(w);

        // Channels 11 and 50 hold values of their own, so the test can show that channels after
        // the cancel were not overwritten.
        frame.radio.state().memories[11] = {.frequencyHz = 14'011'000, .mode = '3'};
        frame.radio.state().memories[50] = {.frequencyHz = 21'050'000, .mode = '3'};
        frame.radio.state().channel = 12;
        frame.radio.sim->clearWrites();
        frame.radio.sim->onWrite([&, &way = way](std::string_view bytes) {
            // The cancel is triggered by channel 10's first write, "mw1".
            if (bytes.substr(0, 6) != "mw1 10")
                return;
            for (QWidget* box : QApplication::topLevelWidgets()) {
                if (box->objectName() == QLatin1String("memoryPassProgress") && box->isVisible())
                    way(box);
            }
        });
        frame.dialogs.answerYes = true;
        EXPECT_TRUE(w->handleCommand(ui::cmd::LoadRadio));
        frame.radio.sim->onWrite({});

        std::vector<std::string> expected;
        for (int n = 0; n <= 10; ++n) {
            const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
            // Adjacent literals join first, then the NUL is appended. Channels 00 to 10 give 22
            // writes, and the IF makes 23.
            expected.push_back("mw1 " + nn + "000071000002" "0    ;" + '\0');
            expected.push_back("mw0 " + nn + "000070500001" "0    ;" + '\0');
        }
        expected.push_back(std::string("IF;\0", 4));
        EXPECT_EQ(frame.radio.writes(), expected) << "whole channels 00-10, the status, no read-back";
        EXPECT_EQ(w->listBox()->currentRow(), 12);
        EXPECT_EQ(frame.radio.state().memories[10].frequencyHz, 7'050'000);
        EXPECT_EQ(frame.radio.state().memories[11].frequencyHz, 14'011'000);
        EXPECT_EQ(frame.radio.state().memories[50].frequencyHz, 21'050'000);

        ASSERT_EQ(frame.dialogs.of("inform").size(), 1u);
        EXPECT_EQ(frame.dialogs.of("inform")[0].caption, QStringLiteral("Load Radio"));
        EXPECT_EQ(frame.dialogs.of("inform")[0].text,
                  QStringLiteral("Loading the radio's memories was cancelled. Channels 00 to 10 were written; the "
                                 "others keep what the radio had. The memory set and its file are unchanged. The "
                                 "channel list still shows the radio's memories as last read; Read Radio reads "
                                 "them again."));
        EXPECT_TRUE(frame.dialogs.of("error").empty());
        // The set in the window, its modified state and its file bytes all match what they were
        // before the load.
        EXPECT_EQ(w->memorySet(), set);
        EXPECT_FALSE(w->isModified());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), fileBefore);
        // The channel list window is the same object as before, because the read-back never ran.
        EXPECT_EQ(frame.commands->channelListWindow(), channelWindow.data()) << "not replaced";
        EXPECT_EQ(frame.radioList, radioListBefore);
        for (QWidget* box : QApplication::topLevelWidgets())
            EXPECT_FALSE(box->objectName() == QLatin1String("memoryPassProgress") && box->isVisible());
    }
}

TEST(Conversion, LoopsUntilCancelAndTellsWhereEachFileWent)
{
    MemoryFrame frame(model::TS850S);
    const ravtune::testsupport::ScratchDir elsewhere{"ravtune-oldsets"};
    OldChannelList old;
    for (int i = 0; i < 100; ++i)
        old.appendUnsorted({"99", "000" + std::to_string(20000000 + i), "5", "R", "1", "old " + std::to_string(i)});
    const std::string oldBytes = storeOldMemorySet(old);
    ASSERT_EQ(oldBytes.size(), 7409u);
    const QString first = QDir(elsewhere.path()).filePath(QStringLiteral("FIRST.RVM"));
    writeBytes(first, oldBytes);
    OldChannelList few;
    few.appendUnsorted({"00", "00014250000", "2", "0", "0", "few"});
    const QString second = frame.path("second.rvm");
    writeBytes(second, storeOldMemorySet(few));
    const QString bad = frame.path("BAD.RVM");
    // A current-format file given as an old one must fail and name the file.
    writeBytes(bad, storeMemorySet(ChannelList{}));  // a new-format file, not an old one

    frame.dialogs.openAnswers = {first, bad, second};
    EXPECT_TRUE(frame.commands->handleCommand(ui::cmd::ConvertRvm));
    // Three files are answered, then the fourth box gets no answer and ends the loop, so the mask
    // is shown four times.
    EXPECT_EQ(frame.dialogs.masks, std::vector<QString>(4, QStringLiteral("*.RVM")));  // 3 files, then Cancel

    // Written in the current directory, not beside the old file.
    EXPECT_FALSE(QFile::exists(QDir(elsewhere.path()).filePath(QStringLiteral("FIRST.RVS"))));
    // The converted file is written under the current directory as FIRST.RVS, at the size of any
    // full set.
    ASSERT_EQ(QFile(frame.path("FIRST.RVS")).size(), 8809);
    auto converted = loadMemorySet(frame.path("FIRST.RVS").toStdString());
    ASSERT_TRUE(converted) << converted.error;
    for (int i = 0; i < 100; ++i) {
        const ChannelRecord& r = converted.value->at(i);
        EXPECT_EQ(r.channel, (i < 10 ? "0" : "") + std::to_string(i));  // not the old "99"
        EXPECT_EQ(r.frequency, old.at(i).frequency);
        EXPECT_EQ(r.mode, "5");
        EXPECT_EQ(r.reserved, "R");
        EXPECT_EQ(r.flag, "1");
        EXPECT_EQ(r.comment, old.at(i).comment);
        EXPECT_EQ(r.frequency2, "00000000000");
        EXPECT_EQ(r.mode2, "0");
    }
    // "second.rvm" becomes "second.RVS" (base name kept, extension upper-cased), and its one
    // record is padded out with "..." comments.
    auto partial = loadMemorySet(frame.path("second.RVS").toStdString());
    ASSERT_TRUE(partial) << partial.error;
    EXPECT_EQ(partial.value->at(0).comment, "few");
    EXPECT_EQ(partial.value->at(1).comment, "...");

    // One notice is shown for each converted file, naming where it went, and one error is shown,
    // for BAD.RVM.
    const auto notices = frame.dialogs.of("inform");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(notices[0].text.contains(frame.path("FIRST.RVS"))) << notices[0].text.toStdString();
    EXPECT_TRUE(notices[1].text.contains(frame.path("second.RVS")));
    ASSERT_EQ(frame.dialogs.of("error").size(), 1u);
    EXPECT_TRUE(frame.dialogs.of("error")[0].text.contains(QStringLiteral("BAD.RVM")));
}

// A channel the radio never answers well (every reply to its read cut short) is named at
// the end of the pass, shown as not read, keeps what the list held, and is not written by
// a Load Radio of the radio's own memory file.
TEST(ReadRadio, AChannelThatCannotBeReadIsNamedShownKeptAndNeverLoaded)
{
    MemoryFrame frame(model::TS850S);
    std::string error;
    ASSERT_TRUE(saveMemorySet(listWith(5, "00014000000", "3"), frame.path("R.RVS").toStdString(), &error));
    frame.commands->startUp(QStringLiteral("R.RVS"));
    frame.radio.state().memories[5] = {.frequencyHz = 7'050'000, .mode = '1'};
    frame.radio.state().memories[6] = {.frequencyHz = 7'060'000, .mode = '1'};
    // Each time channel 5's first read is sent, retry included, the next reply is spoiled, so
    // every try fails.
    frame.radio.sim->onWrite([&](std::string_view bytes) {
        if (bytes.starts_with("mr0 05;"))
            frame.radio.sim->radio().spoilNext(radiosim::Fault::CutShort);
    });
    frame.commands->readRadio();

    const auto boxes = frame.dialogs.of("error");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Read Radio"));
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Channel 05 could not be read"))) << boxes[0].text.toStdString();
    // The unread channel keeps the list's 14 MHz value, and its line shows "05 not read".
    EXPECT_TRUE(frame.radioList.at(5).notRead);
    EXPECT_EQ(frame.radioList.at(5).frequency, "00014000000") << "what the list held";
    EXPECT_EQ(frame.radioList.at(6).frequency, "00007060000");
    const QListWidget* lines = frame.commands->channelListWindow()->listBox();
    EXPECT_EQ(lines->item(5)->text(), QStringLiteral("05 not read"));
    EXPECT_EQ(lines->item(6)->text(), QStringLiteral("06 lsb   7060.000"));

    // The radio's memory file in a memory window, loaded back: channel 05 is left alone.
    ASSERT_TRUE(saveMemorySet(frame.radioList, frame.path("R.RVS").toStdString(), &error));
    // The radio list, saved with channel 05 marked not read, is opened as a memory set in a memory
    // window.
    MemoryWindow* w = frame.commands->openFile(frame.path("R.RVS"));
    ASSERT_TRUE(w);
    frame.radio.sim->clearWrites();
    frame.dialogs.answerYes = true;
    EXPECT_TRUE(w->handleCommand(ui::cmd::LoadRadio));
    ASSERT_EQ(frame.dialogs.of("question").size(), 1u);
    // The question leaves out the unread channel: 99 channels, given as the two ranges around 05.
    EXPECT_EQ(frame.dialogs.of("question")[0].text,
              QStringLiteral("Load the memory set R.RVS into the TS-850S? It replaces what the radio holds in 99 "
                             "memory channels (00 to 04, 06 to 99)."));
    const auto writes = frame.radio.writesStarting("mw");
    // The other 99 channels get two writes each (198), and no write carries channel " 05".
    EXPECT_EQ(writes.size(), 99u * 2);
    for (const std::string& wr : writes)
        EXPECT_NE(wr.substr(3, 3), " 05") << wr;
}
