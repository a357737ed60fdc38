// What a person meets in a longer afternoon with the program: saving and closing memory
// sets, leaving the program with unsaved work, the keyboard in every window, and words
// that name what the program really has. Keys go through Qt's shortcut machinery, boxes
// are answered with their own buttons.
#include "tests/usage/person.h"

#include "app/frame_menu.h"
#include "app/help_viewer.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "memories/memory_file.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/memory_window.h"
#include "radiolink/radio_model.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

const char* kProfile = "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\n";

// Answers the next modal box that opens with one of its own buttons; records the box.
struct BoxAnswer {
    explicit BoxAnswer(std::function<void(QMessageBox*)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == last_)
                return;
            last_ = box;
            ++boxes;
            texts << box->text();
            answer_(box);
        });
        timer_.start();
    }
    int boxes = 0;
    QStringList texts;

private:
    std::function<void(QMessageBox*)> answer_;
    QPointer<QMessageBox> last_;
    QTimer timer_;
};

void click(QMessageBox* box, QMessageBox::StandardButton which)
{
    QAbstractButton* b = box->button(which);
    if (!b) {
        ADD_FAILURE() << "the box '" << box->text().toStdString() << "' has no such button";
        box->reject();
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types over a line of a memory window's column as a person does.
void typeOver(memories::MemoryWindow* w, int columnId, int line, const QString& text)
{
    QTextEdit* edit = w->column(columnId);
    edit->setFocus();
    QTextCursor c(edit->document()->findBlockByNumber(line));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    QTest::keyClicks(edit, text);
}

memories::MemoryWindow* memoryWindowIn(FrameFixture& f)
{
    for (QMdiSubWindow* sub : f.frame->mdiArea()->subWindowList())
        if (auto* w = qobject_cast<memories::MemoryWindow*>(sub->widget()))
            return w;
    return nullptr;
}

QStringList windowMenuTitles(FrameFixture& f)
{
    QMenu* menu = f.frame->menu().popup(ui::popup::Window);
    // The list of children is made when the menu is about to show.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList out;
    for (QAction* a : menu->actions())
        out << a->text();
    return out;
}

}  // namespace

// After Save As the file holds the edit: closing asks nothing. With an edit after it the
// close question offers Cancel, which keeps the window and the edit.
TEST(MemoryEdits, SaveAsThenCloseAsksNothingAndCancelKeepsTheWindow)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
    f.showBoxes = true;
    usage::startOnScreen(f);
    f.frame->menu().action(ui::cmd::NewList)->trigger();
    memories::MemoryWindow* w = memoryWindowIn(f);
    ASSERT_NE(w, nullptr);
    typeOver(w, 264, 3, QStringLiteral("net"));
    f.nextFile = QString::fromStdString((f.dir() / "NET.RVS").string());
    f.frame->menu().action(ui::cmd::SaveAs)->trigger();
    ASSERT_TRUE(std::filesystem::exists(f.dir() / "NET.RVS"));
    EXPECT_EQ(memories::loadMemorySet((f.dir() / "NET.RVS").string()).value->at(3).comment, "net");
    {
        BoxAnswer answer([](QMessageBox* box) { click(box, QMessageBox::No); });
        QPointer<QMdiSubWindow> sub = w->parentWidget() ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
        ASSERT_TRUE(sub);
        sub->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(answer.boxes, 0) << "asked to save a set the file already holds: "
                                   << answer.texts.join(QLatin1Char('|')).toStdString();
    }

    // Another set, edited, then closed: Cancel keeps it open with the edit.
    f.frame->menu().action(ui::cmd::NewList)->trigger();
    w = memoryWindowIn(f);
    ASSERT_NE(w, nullptr);
    typeOver(w, 264, 5, QStringLiteral("keep"));
    QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    {
        BoxAnswer answer([](QMessageBox* box) { click(box, QMessageBox::Cancel); });
        sub->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(answer.boxes, 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(sub) << "Cancel closed the window";
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(w->column(264)->document()->findBlockByNumber(5).text(), QStringLiteral("keep"));
    EXPECT_TRUE(w->isModified());
    // No and the window goes, the file untouched (there is none).
    {
        BoxAnswer answer([](QMessageBox* box) { click(box, QMessageBox::No); });
        sub->close();
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sub);
}

// File > Exit with an unsaved set: Yes, then Esc in the Save As dialog. The program stays
// and so do all its windows, Available Channels included, in the Window menu.
TEST(MemoryEdits, ExitAbandonedInSaveAsKeepsEveryWindow)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
    f.showBoxes = true;
    usage::startOnScreen(f);
    ASSERT_NE(usage::childTitled(*f.frame, QStringLiteral("Available Channels")), nullptr);
    f.frame->menu().action(ui::cmd::NewList)->trigger();
    memories::MemoryWindow* w = memoryWindowIn(f);
    ASSERT_NE(w, nullptr);
    typeOver(w, 264, 1, QStringLiteral("unsaved"));
    const int children = static_cast<int>(f.frame->mdiArea()->subWindowList().size());
    f.nextFile.clear();  // the Save As dialog left with Esc
    {
        BoxAnswer answer([](QMessageBox* box) { click(box, QMessageBox::Yes); });
        f.frame->menu().action(ui::cmd::Exit)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(answer.boxes, 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.frame->isVisible());
    EXPECT_EQ(static_cast<int>(f.frame->mdiArea()->subWindowList().size()), children);
    EXPECT_NE(usage::childTitled(*f.frame, QStringLiteral("Available Channels")), nullptr);
    bool listed = false;
    for (const QString& t : windowMenuTitles(f))
        listed = listed || t.endsWith(QStringLiteral(" Available Channels"));
    EXPECT_TRUE(listed) << windowMenuTitles(f).join(QLatin1Char('|')).toStdString();
}

// Load Radio's question: Enter answers No, and the channels are named as the radio
// numbers them.
TEST(MemoryEdits, LoadRadioQuestionDefaultsToNoAndNumbersChannelsAsTheRadioDoes)
{
    struct Case {
        int model;
        const char* channels;
    };
    const Case cases[] = {{9, "(00 to 99)"}, {radiolink::model::TS2000, "(000 to 099)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        FrameFixture f(radiosim::Options{.modelCode = c.model}, kProfile);
        f.writeBlankMemoryFile();
        f.showBoxes = true;
        usage::startOnScreen(f);
        f.frame->menu().action(ui::cmd::NewList)->trigger();
        memories::MemoryWindow* w = memoryWindowIn(f);
        ASSERT_NE(w, nullptr);
        typeOver(w, 263, 2, QStringLiteral("7050.000"));
        const std::size_t before = f.writeCount();
        QString defaultButton;
        {
            BoxAnswer answer([&](QMessageBox* box) {
                if (box->defaultButton())
                    defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
                QTest::keyClick(box, Qt::Key_Return);
            });
            f.frame->menu().action(ui::cmd::LoadRadio)->trigger();
            QCoreApplication::processEvents();
            ASSERT_EQ(answer.boxes, 1);
            EXPECT_TRUE(answer.texts.value(0).contains(QLatin1String(c.channels))) << answer.texts.value(0).toStdString();
        }
        EXPECT_EQ(defaultButton, QStringLiteral("No"));
        for (const std::string& written : f.writesFrom(before))
            EXPECT_FALSE(written.starts_with("mw") || written.starts_with("MW")) << "Enter loaded the radio";
    }
}

// Log, memory and channel-list windows close from the keyboard, Esc and Ctrl+F4, the
// memory window still asking about its edits; Esc closes Help. Alt+- types nothing.
TEST(KeyboardOnly, EscAndCtrlF4CloseTheChildWindowsAndHelp)
{
    for (QKeyCombination key : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL | Qt::Key_F4)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
        f.showBoxes = true;
        usage::startOnScreen(f);
        std::ofstream("RAVTUNE.LOG", std::ios::binary) << "01/02/2026 12:00 14.200.00 USB test\r\n";
        f.frame->menu().action(ui::cmd::LogOpen)->trigger();
        QCoreApplication::processEvents();
        for (const QString& title : {QStringLiteral("Log"), QStringLiteral("Available Channels")}) {
            QPointer<QMdiSubWindow> sub = usage::childTitled(*f.frame, title);
            ASSERT_TRUE(sub) << title.toStdString();
            f.frame->mdiArea()->setActiveSubWindow(sub);
            QCoreApplication::processEvents();
            usage::press(*f.frame, key);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(sub && sub->isVisible()) << title.toStdString() << " still open";
        }

        // The memory window asks first; Cancel keeps it, No lets it go.
        f.frame->menu().action(ui::cmd::NewList)->trigger();
        memories::MemoryWindow* w = memoryWindowIn(f);
        ASSERT_NE(w, nullptr);
        typeOver(w, 264, 1, QStringLiteral("x"));
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        {
            BoxAnswer answer([](QMessageBox* box) { click(box, QMessageBox::Cancel); });
            usage::press(*f.frame, key);
            QCoreApplication::processEvents();
            EXPECT_EQ(answer.boxes, 1);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(sub && sub->isVisible()) << "closed without asking or despite Cancel";
        // The box gone, the frame is in front again before the next key, as the window
        // system makes it.
        f.frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.frame.get()));
        {
            BoxAnswer answer([](QMessageBox* box) { click(box, QMessageBox::No); });
            usage::press(*f.frame, key);
            QCoreApplication::processEvents();
            EXPECT_EQ(answer.boxes, 1);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(sub && sub->isVisible());
    }

    // Help, a window of its own: Esc closes it.
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
    usage::startOnScreen(f);
    f.frame->menu().action(ui::cmd::HelpIndex)->trigger();
    app::HelpViewer* help = f.frame->helpViewer();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(help->isVisible());
}

TEST(KeyboardOnly, AltMinusTypesNothingIntoTheLog)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
    usage::startOnScreen(f);
    std::ofstream("RAVTUNE.LOG", std::ios::binary) << "line\r\n";
    f.frame->menu().action(ui::cmd::LogOpen)->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = usage::childTitled(*f.frame, QStringLiteral("Log"));
    ASSERT_NE(sub, nullptr);
    auto* editor = sub->widget()->findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    const QString before = editor->toPlainText();
    usage::press(*f.frame, Qt::ALT | Qt::Key_Minus);
    QCoreApplication::processEvents();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    EXPECT_EQ(editor->toPlainText(), before);
}

// Tab walks the tuning window as it reads: the source buttons first, in their row, then
// the display, the tuning bars, the modes and the switches, then the right-hand column.
TEST(KeyboardOnly, TabFollowsTheTuningWindowsVisualOrder)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
    usage::startOnScreen(f);
    tuning::ui::TuningWindow* t = f.frame->tuningWindow();
    ASSERT_NE(t, nullptr);
    ui::findControl<QWidget>(t, 107)->setFocus();
    QCoreApplication::processEvents();
    std::vector<int> order;
    for (int i = 0; i < 40; ++i) {
        QWidget* focus = QApplication::focusWidget();
        const int id = focus ? ui::controlId(focus) : -1;
        if (!order.empty() && id == order.front())
            break;
        order.push_back(id);
        usage::press(*f.frame, QKeyCombination(Qt::Key_Tab));
    }
    // The checked button of a group stands for it (arrow keys move within it): the
    // mode buttons, and the source rows' buttons.
    int modeAt = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] >= 601 && order[i] <= 606) {
            modeAt = static_cast<int>(i);
            order[i] = 600;
        } else if (order[i] >= 607 && order[i] <= 609) {
            order[i] = 607;
        }
    }
    ASSERT_GE(modeAt, 0) << "no mode button on the way";
    order.erase(std::unique(order.begin(), order.end()), order.end());
    const std::vector<int> expected = {107, 108, 109, 203, 607, 500, 600, 501, 204, 205, 115,
                                       610, 119, 611, 110, 111, 112, 117, 114, 113, 118};
    EXPECT_EQ(order, expected);
}

// Words that name what is there: the not-responding box names the real menu item; the
// configuration dialog shows the device of this run.
TEST(Words, NotRespondingNamesTheRealMenuItem)
{
    for (int model : {9, radiolink::model::TS2000}) {
        FrameFixture f(radiosim::Options{.modelCode = model, .fault = radiosim::Fault::Silent}, kProfile);
        f.frame->setup();
        ASSERT_FALSE(f.messages.empty());
        const QString text = f.messages[0].text;
        EXPECT_FALSE(text.contains(QStringLiteral("Options > Configuration"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Options > Serial Port"))) << text.toStdString();
        ASSERT_NE(f.frame->menu().action(ui::cmd::OptPort), nullptr);
        EXPECT_EQ(f.frame->menu().action(ui::cmd::OptPort)->text().remove(QLatin1Char('&')),
                  QStringLiteral("Serial Port"));
    }
}

TEST(Words, TheConfigurationDialogShowsTheDeviceGivenForThisRun)
{
    app::FrameOptions options;
    options.portDevice = "/dev/pts/7";
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile, options, true);
    usage::startOnScreen(f);
    QString shown;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        watch.stop();
        if (auto* device = ui::findControl<QComboBox>(dialog, 126))
            shown = device->currentText().isEmpty() ? device->lineEdit()->placeholderText() : device->currentText();
        // OK without a change: the stored device stays what it was.
        QTest::mouseClick(ui::findControl<QAbstractButton>(dialog, 1), Qt::LeftButton);
    });
    watch.start();
    f.frame->menu().action(ui::cmd::OptPort)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.contains(QStringLiteral("/dev/pts/7"))) << shown.toStdString();
    std::ifstream profile("RAVTUNE.INI");
    const std::string stored((std::istreambuf_iterator<char>(profile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored.find("/dev/pts/7"), std::string::npos) << stored;
}

// Every child window shows the program's icon, not the toolkit's generic one.
TEST(Looks, ChildWindowsShowTheProgramsIcon)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
    usage::startOnScreen(f);
    f.frame->menu().action(ui::cmd::NewList)->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(QApplication::windowIcon().isNull()) << "the program has no icon";
    for (QMdiSubWindow* sub : f.frame->mdiArea()->subWindowList())
        EXPECT_FALSE(sub->windowIcon().isNull()) << sub->windowTitle().toStdString();
}

// At twice the scale on a 1280 x 900 screen the configuration dialog fits, OK and
// Cancel in sight.
TEST(Placement, TheConfigurationDialogFitsTheScreen)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile, {}, true);
    usage::startOnScreen(f);
    QRect frameRect, area;
    bool okSeen = false, cancelSeen = false, speedReachable = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        watch.stop();
        usage::waitUntilFramed(dialog);
        frameRect = dialog->frameGeometry();
        area = usage::availableArea(dialog);
        auto seen = [&](QWidget* w) {
            if (!w)
                return false;
            const QRect onScreen(w->mapToGlobal(QPoint(0, 0)), w->size());
            return w->visibleRegion().boundingRect() == w->rect() && area.contains(onScreen);
        };
        okSeen = seen(ui::findControl<QWidget>(dialog, 1));
        cancelSeen = seen(ui::findControl<QWidget>(dialog, 2));
        // Speed may lie below the fold, but Tab brings it into view.
        if (auto* speed = ui::findControl<QWidget>(dialog, 127)) {
            speed->setFocus();
            QCoreApplication::processEvents();
            speedReachable = seen(speed);
        }
        QTest::mouseClick(ui::findControl<QAbstractButton>(dialog, 2), Qt::LeftButton);
    });
    watch.start();
    f.frame->menu().action(ui::cmd::OptPort)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(frameRect)) << frameRect.width() << "x" << frameRect.height() << " in "
                                          << area.width() << "x" << area.height();
    EXPECT_TRUE(okSeen);
    EXPECT_TRUE(cancelSeen);
    EXPECT_TRUE(speedReachable);
}

// A network port that drops: the box speaks of the network connection.
TEST(Words, ALostNetworkPortIsCalledSo)
{
    struct Case {
        const char* device;
        const char* says;
        const char* saysNot;
    };
    const Case cases[] = {{"rfc2217://127.0.0.1:7000", "network connection", "serial device"},
                          {"/dev/ttyUSB7", "serial device", "network connection"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
        f.device = c.device;
        f.writeBlankMemoryFile();
        f.showBoxes = true;
        usage::startOnScreen(f);
        ASSERT_NE(f.frame->tuningWindow(), nullptr);
        f.sim->vanish();
        QString text;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            watch.stop();
            text = box->text();
            QTimer::singleShot(0, box, [box] { box->accept(); });
        });
        watch.start();
        f.frame->routeCommand(ui::cmd::Reset);
        QTest::qWait(20);
        watch.stop();
        ASSERT_FALSE(text.isEmpty()) << "no box for the lost port";
        EXPECT_TRUE(text.contains(QLatin1String(c.says))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String(c.saysNot))) << text.toStdString();
    }
}

// Once the network port is back and the radio answers, the box that said it was lost goes
// by itself: left up, it would say the opposite of the title.
TEST(Words, TheLostPortBoxGoesWhenThePortIsBack)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
    f.device = "rfc2217://127.0.0.1:7000";
    f.reopens = true;
    f.writeBlankMemoryFile();
    f.showBoxes = true;
    usage::startOnScreen(f);
    ASSERT_NE(f.frame->tuningWindow(), nullptr);
    f.sim->vanish();

    QPointer<QMessageBox> box;
    bool seen = false;
    bool closedByTest = false;
    QElapsedTimer shown;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); modal && !seen) {
            seen = true;
            box = modal;
            shown.start();
        }
        if (!box)
            return;
        // The keeper retries on its own timer; virtual time runs on while the box is up.
        f.clock.advance(250);
        if (shown.elapsed() > 15000) {
            closedByTest = true;
            box->done(QMessageBox::Ok);
        }
    });
    watch.start();
    f.frame->routeCommand(ui::cmd::Reset);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen && !box; }, 20000));
    watch.stop();
    ASSERT_TRUE(seen) << "no box for the lost port";
    EXPECT_FALSE(closedByTest) << "the box stayed up after the port was back";
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Ravtune"));
}
