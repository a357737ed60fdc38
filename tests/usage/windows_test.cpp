// Every window a person opens: on screen (inside the screen's available area, or
// inside the frame for its children) and closed by its button, its close box and Esc.
#include "tests/usage/person.h"

#include "app/frame_menu.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QPointer>
#include <QSet>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

enum class Close { Button, CloseBox, Esc };
const char* kCloseNames[] = {"its button", "its close box", "Esc"};

struct WindowCase {
    const char* name;
    int model;
    std::function<void(FrameFixture&)> open;  // what the person does
    int buttonId;                             // the button that closes it (Cancel), or 0: by text
    const char* buttonText;
    bool takesEsc;  // a help window is no dialog: only its close box
};

QAbstractButton* closingButton(const QWidget* window, const WindowCase& c)
{
    if (c.buttonId)
        return ui::findControl<QAbstractButton>(window, c.buttonId);
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->text().remove(QLatin1Char('&')) == QLatin1String(c.buttonText))
            return b;
    }
    return nullptr;
}

void closeBy(QWidget* window, Close way, const WindowCase& c)
{
    switch (way) {
    case Close::Button:
        if (QAbstractButton* b = closingButton(window, c))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            ADD_FAILURE() << c.name << ": no button " << c.buttonId << " " << (c.buttonText ? c.buttonText : "");
        break;
    case Close::CloseBox: {
        // What the window system sends when the close box (or Alt+F4) is used.
        QCloseEvent event;
        QCoreApplication::sendEvent(window->windowHandle(), &event);
        break;
    }
    case Close::Esc:
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        break;
    }
}

const WindowCase kWindows[] = {
    {"keyboard tuning dialog", 9, [](FrameFixture& f) { usage::press(*f.frame, Qt::CTRL | Qt::Key_G); }, 0,
     "Cancel", true},
    {"log entry dialog", 9, [](FrameFixture& f) { f.frame->menu().action(ui::cmd::LogEnter)->trigger(); }, 0,
     "Cancel", true},
    {"configuration dialog", 9, [](FrameFixture& f) { f.frame->menu().action(ui::cmd::OptUtc)->trigger(); }, 2,
     nullptr, true},
    {"IT offset window", 9, [](FrameFixture& f) { usage::press(*f.frame, Qt::CTRL | Qt::Key_I); }, 106, nullptr,
     true},
    {"R-5000 clocks window", 5, [](FrameFixture& f) { usage::press(*f.frame, Qt::CTRL | Qt::Key_I); }, 106,
     nullptr, true},
    {"Hi Cut window", 3,
     [](FrameFixture& f) {
         QTest::mouseClick(ui::findControl<QAbstractButton>(f.frame->tuningWindow(), 220), Qt::LeftButton);
     },
     106, nullptr, true},
    {"help window", 9, [](FrameFixture& f) { f.frame->menu().action(ui::cmd::HelpIndex)->trigger(); }, 0, nullptr,
     false},
    {"radio traffic window", 9, [](FrameFixture& f) { f.frame->menu().action(ui::cmd::OptTraffic)->trigger(); }, 0,
     nullptr, false},
    {"user bands dialog", 9, [](FrameFixture& f) { f.frame->menu().action(ui::cmd::OptUserBands)->trigger(); }, 2,
     nullptr, true},
    {"autoscroll box", 9, [](FrameFixture& f) { f.frame->menu().action(ui::cmd::AutoscrollStart)->trigger(); }, 1,
     nullptr, true},
};

bool inside(const QRect& outer, const QRect& inner)
{
    return outer.contains(inner);
}

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

}  // namespace

TEST(Windows, EachOpensOnScreenAndClosesByButtonCloseBoxAndEsc)
{
    for (const WindowCase& c : kWindows) {
        // The frame where a person may well have put it, in the bottom right corner, or
        // where the window manager put it (in the middle of the screen, openbox finding free
        // room for a new window only beside or below it).
        for (bool moved : {true, false}) {
            for (Close way : {Close::Button, Close::CloseBox, Close::Esc}) {
                if (way == Close::Button && !c.buttonId && !c.buttonText)
                    continue;
                if (way == Close::Esc && !c.takesEsc)
                    continue;
                const std::string what = std::string(c.name) + ", closed by " + kCloseNames[static_cast<int>(way)] +
                                         (moved ? ", frame bottom right" : ", frame where it opened");
                FrameFixture f(radiosim::Options{.modelCode = c.model},
                               "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\n", {}, true);
                usage::startOnScreen(f);
                const QRect screen = usage::availableArea(f.frame.get());
                if (moved)
                    f.frame->move(screen.right() - f.frame->frameGeometry().width(),
                                  screen.bottom() - f.frame->frameGeometry().height());
                usage::waitUntilFramed(f.frame.get());
                const QList<QWidget*> before = usage::otherWindows(f.frame.get());
                QPointer<QWidget> seen;
                bool wasVisible = false;
                QRect frameRect, area, buttonSeen;
                bool buttonWhole = true;
                // Checked and closed from inside the event loop, as a modal dialog runs its own.
                QTimer watch;
                watch.setInterval(0);
                QObject::connect(&watch, &QTimer::timeout, [&] {
                    for (QWidget* w : usage::otherWindows(f.frame.get()))
                        if (!before.contains(w))
                            seen = w;
                    if (!seen)
                        return;
                    watch.stop();
                    usage::waitUntilFramed(seen);
                    wasVisible = seen->isVisible();
                    frameRect = seen->frameGeometry();
                    area = usage::availableArea(seen);
                    // Its button is seen whole: not cut off by the window's edge nor off the screen.
                    if (const QAbstractButton* b = closingButton(seen, c)) {
                        buttonSeen = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
                        buttonWhole = b->visibleRegion().boundingRect() == b->rect() && area.contains(buttonSeen);
                    }
                    closeBy(seen, way, c);
                    // A dialog the way did not close must not hold the test in its loop.
                    if (seen && seen->isVisible() && QApplication::activeModalWidget() == seen)
                        QTimer::singleShot(0, seen, [w = seen] { w->close(); });
                });
                watch.start();
                c.open(f);
                QCoreApplication::processEvents();
                watch.stop();

                ASSERT_TRUE(wasVisible) << what << ": nothing opened";
                EXPECT_TRUE(inside(area, frameRect)) << what << ": " << text(frameRect) << " outside " << text(area);
                EXPECT_TRUE(!seen || !seen->isVisible()) << what << ": still open";
                EXPECT_TRUE(buttonWhole) << what << ": its button at " << text(buttonSeen) << " is cut off";
            }
        }
    }
}

TEST(Windows, TheFrameAndItsChildrenOpenInsideTheScreenAndTheFrame)
{
    FrameFixture f(radiosim::Options{.modelCode = 9});
    usage::startOnScreen(f);
    const QRect area = usage::availableArea(f.frame.get());
    EXPECT_TRUE(inside(area, f.frame->frameGeometry())) << text(f.frame->frameGeometry()) << " in " << text(area);

    f.frame->menu().action(ui::cmd::NewList)->trigger();
    std::ofstream("RAVTUNE.LOG", std::ios::binary) << "";
    f.frame->menu().action(ui::cmd::LogOpen)->trigger();
    f.frame->menu().action(ui::cmd::ReadRadio)->trigger();  // the channel list is made anew
    QCoreApplication::processEvents();
    const QRect view = f.frame->mdiArea()->viewport()->rect();
    ASSERT_EQ(f.frame->mdiArea()->subWindowList().size(), 4);
    for (QMdiSubWindow* sub : f.frame->mdiArea()->subWindowList()) {
        EXPECT_TRUE(sub->isVisible()) << sub->windowTitle().toStdString();
        EXPECT_TRUE(inside(view, sub->geometry()))
            << sub->windowTitle().toStdString() << ": " << text(sub->geometry()) << " in " << text(view);
    }
}
