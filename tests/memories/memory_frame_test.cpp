// The memory passes as a person meets them in the whole program: items of the Memories
// menu, the real message boxes answered by their buttons, and the stand-in radio's wire
// in virtual time.
#include "tests/support/frame_fixture.h"

#include "app/frame_menu.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "memories/memory_file.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/memory_window.h"
#include "radiosim/radio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Readable failures for texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace ravtune;
using ravtune::testsupport::FrameFixture;
namespace cmd = ravtune::ui::cmd;

namespace {

struct SeenBox {
    QString caption;
    QString text;
    QString behind;  // what the test looked at while the box was up
};

// While alive, a person answers each message box that opens: the test looks at the
// windows behind it, then the chosen button is clicked.
class BoxAnswers {
public:
    BoxAnswers(QMessageBox::StandardButton button, std::function<QString()> lookBehind = {})
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, button, lookBehind] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.push_back({box->windowTitle(), box->text(), lookBehind ? lookBehind() : QString()});
            QAbstractButton* choice = box->button(button);
            ASSERT_NE(choice, nullptr) << box->text().toStdString();
            QTest::mouseClick(choice, Qt::LeftButton);
        });
        timer_.start();
    }
    std::vector<SeenBox> seen;

private:
    QTimer timer_;
};

// The program started against a TS-850S whose memory file holds channel 03 on 14 MHz CW.
void startWithMemoryFile(FrameFixture& f)
{
    memories::ChannelList held;
    memories::fillBlankMemorySet(held);
    held.at(3).frequency = "00014000000";
    held.at(3).mode = "3";
    ASSERT_TRUE(memories::saveMemorySet(held, (f.dir() / "RADIO.RVS").string(), nullptr));
    f.frame->show();
    f.frame->setup();
    QCoreApplication::processEvents();
    ASSERT_NE(f.sim, nullptr);
}

radiosim::RadioState& radio(FrameFixture& f)
{
    return f.sim->radio().radio().state();
}

QByteArray fileBytes(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::size_t countStarting(const std::vector<std::string>& writes, const char* start)
{
    return static_cast<std::size_t>(
        std::count_if(writes.begin(), writes.end(), [start](const std::string& w) { return w.starts_with(start); }));
}

}  // namespace

// Read Radio from the menu leaves RADIO.RVS holding what the radio holds, so the next start
// shows the same channels as the list does now.
TEST(MemoriesInTheProgram, ReadRadioRefreshesTheMemoryFile)
{
    FrameFixture f(radiosim::Options{.modelCode = 9});
    startWithMemoryFile(f);
    radio(f).memories[3] = {.frequencyHz = 7'003'000, .mode = '1'};
    radio(f).memories[42] = {.frequencyHz = 21'042'000, .mode = '3'};
    f.messages.clear();
    f.frame->menu().action(cmd::ReadRadio)->trigger();
    QCoreApplication::processEvents();

    EXPECT_TRUE(f.messageTexts().empty());
    const memories::Parsed<memories::ChannelList> saved = memories::loadMemorySet((f.dir() / "RADIO.RVS").string());
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(saved.value->at(3).frequency, "00007003000");
    EXPECT_EQ(saved.value->at(3).mode, "1");
    EXPECT_EQ(saved.value->at(42).frequency, "00021042000");
    const memories::ChannelListWindow* list = f.frame->memoryCommands()->channelListWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->listBox()->item(42)->text(), QStringLiteral("42 cw 21042.000"));
}

// Cancelled with the progress box's Cancel button: the message says the list and the file
// are unchanged, and behind it the list still shows its channels; the file is as it was.
TEST(MemoriesInTheProgram, ACancelledReadRadioKeepsTheListInSightAndTheFile)
{
    FrameFixture f(radiosim::Options{.modelCode = 9});
    startWithMemoryFile(f);
    const QByteArray before = fileBytes(f.dir() / "RADIO.RVS");
    ASSERT_FALSE(before.isEmpty());
    radio(f).memories[3] = {.frequencyHz = 7'003'000, .mode = '1'};
    f.showBoxes = true;
    f.sim->onWrite([](std::string_view bytes) {
        if (bytes.substr(0, 7) != "mr0 10;")
            return;
        for (QWidget* box : QApplication::topLevelWidgets()) {
            if (box->objectName() != QLatin1String("memoryPassProgress") || !box->isVisible())
                continue;
            QWidget* cancel = ui::findControl<QPushButton>(box, 2);
            ASSERT_NE(cancel, nullptr);
            const QPoint at = cancel->rect().center();
            QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonPress, at, cancel->mapToGlobal(at),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                                cancel->mapToGlobal(at), Qt::LeftButton,
                                                                Qt::NoButton, Qt::NoModifier));
        }
    });
    BoxAnswers person(QMessageBox::Ok, [&f] {
        const memories::ChannelListWindow* list = f.frame->memoryCommands()->channelListWindow();
        if (!list || !list->isVisible())
            return QStringLiteral("no channel list");
        if (list->listBox()->count() != 100)
            return QStringLiteral("%1 lines").arg(list->listBox()->count());
        return list->listBox()->item(3)->text();
    });
    f.frame->menu().action(cmd::ReadRadio)->trigger();
    f.sim->onWrite({});

    ASSERT_EQ(person.seen.size(), 1u);
    EXPECT_EQ(person.seen[0].caption, QStringLiteral("Read Radio"));
    EXPECT_EQ(person.seen[0].text, QStringLiteral("Reading the radio's memories was cancelled. The channel list and "
                                                  "the memory file are unchanged."));
    EXPECT_EQ(person.seen[0].behind, QStringLiteral("03 cw 14000.000"));
    EXPECT_EQ(fileBytes(f.dir() / "RADIO.RVS"), before);
}

// Load Radio asks first, in a real box; No sends not one byte, Yes loads the set (and
// the read-back after it refreshes the memory file).
TEST(MemoriesInTheProgram, LoadRadioAsksFirst)
{
    struct Case {
        QMessageBox::StandardButton answer;
        std::size_t memoryWrites;
    };
    for (const Case& c : {Case{QMessageBox::No, 0}, Case{QMessageBox::Yes, 200}}) {
        SCOPED_TRACE(c.answer == QMessageBox::No ? "No" : "Yes");
        FrameFixture f(radiosim::Options{.modelCode = 9});
        startWithMemoryFile(f);
        memories::ChannelList set;
        memories::fillBlankMemorySet(set);
        set.at(7).frequency = "00007050000";
        set.at(7).mode = "1";
        ASSERT_TRUE(memories::saveMemorySet(set, (f.dir() / "SET.RVS").string(), nullptr));
        f.nextFile = QString::fromStdString((f.dir() / "SET.RVS").string());
        f.frame->menu().action(cmd::OpenFile)->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.frame->menu().action(cmd::LoadRadio)->isEnabled());

        f.showBoxes = true;
        f.sim->clearWrites();
        BoxAnswers person(c.answer);
        f.frame->menu().action(cmd::LoadRadio)->trigger();
        QCoreApplication::processEvents();

        ASSERT_GE(person.seen.size(), 1u);
        EXPECT_EQ(person.seen[0].caption, QStringLiteral("Load Radio"));
        EXPECT_EQ(person.seen[0].text, QStringLiteral("Load the memory set SET.RVS into the TS-850S? It replaces what "
                                                      "the radio holds in 100 memory channels (00 to 99)."));
        EXPECT_EQ(person.seen.size(), 1u) << "nothing more to say";
        const std::vector<std::string> wire = f.writes();
        EXPECT_EQ(countStarting(wire, "mw"), c.memoryWrites);
        if (c.answer == QMessageBox::No) {
            EXPECT_TRUE(wire.empty()) << "not one byte: " << (wire.empty() ? "" : wire.front());
            EXPECT_EQ(radio(f).memories[7].frequencyHz, 0);
        } else {
            EXPECT_EQ(radio(f).memories[7].frequencyHz, 7'050'000);
            // What the read-back found is the radio's memory file from now on.
            const auto saved = memories::loadMemorySet((f.dir() / "RADIO.RVS").string());
            ASSERT_TRUE(saved) << saved.error;
            EXPECT_EQ(saved.value->at(7).frequency, "00007050000");
            EXPECT_EQ(saved.value->at(3).frequency, "00000000000") << "the radio's channel 03, loaded blank";
        }
    }
}
