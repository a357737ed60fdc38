// A box a window raises opens centred over that window (the frame, a child window in the
// frame, a dialog), on the screen, whichever window raised it.
#include "tests/usage/person.h"

#include "app/frame_menu.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

// Where a window is seen: a top-level window with its frame, an MDI child as it lies on
// the screen.
QRect seenAt(const QWidget* w)
{
    if (w->isWindow())
        return w->frameGeometry();
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

struct BoxCase {
    const char* box;  // its caption
    int model;
    std::function<void(FrameFixture&)> start;  // what the person does first
    // What the person does in a window that opens on the way (a dialog to type into).
    std::function<void(QWidget*)> onTheWay;
    // The window the box speaks for.
    std::function<QWidget*(FrameFixture&, const QList<QWidget*>& onTheWay)> owner;
};

QMdiSubWindow* child(FrameFixture& f, const QString& title)
{
    return usage::childTitled(*f.frame, title);
}

const BoxCase kBoxes[] = {
    {"Keyboard Tuning", 9, [](FrameFixture& f) { usage::press(*f.frame, Qt::CTRL | Qt::Key_G); }, {},
     [](FrameFixture& f, const QList<QWidget*>&) -> QWidget* { return f.frame.get(); }},
    {"Log Entry", 9, [](FrameFixture& f) { f.frame->menu().action(ui::cmd::LogEnter)->trigger(); }, {},
     [](FrameFixture& f, const QList<QWidget*>&) -> QWidget* { return f.frame.get(); }},
    {"Input error", 9, [](FrameFixture& f) { usage::press(*f.frame, Qt::CTRL | Qt::Key_G); },
     [](QWidget* dialog) {
         if (auto* edit = dialog->findChild<QLineEdit*>()) {
             QTest::keyClicks(edit, QStringLiteral("zzz"));
             QTest::keyClick(edit, Qt::Key_Return);
         }
     },
     [](FrameFixture&, const QList<QWidget*>& onTheWay) { return onTheWay.value(0); }},
    // Split on a memory channel the TS-440S cannot split.
    {"Unavailable", 4,
     [](FrameFixture& f) {
         QTest::mouseClick(ui::findControl<QAbstractButton>(f.frame->tuningWindow(), 109), Qt::LeftButton);
         QTest::mouseClick(ui::findControl<QAbstractButton>(f.frame->tuningWindow(), 203), Qt::LeftButton);
     },
     {},
     [](FrameFixture& f, const QList<QWidget*>&) -> QWidget* {
         return child(f, f.frame->tuningWindow()->windowTitle());
     }},
    // Closing the log window after typing into it.
    {"Closing", 9,
     [](FrameFixture& f) {
         std::ofstream("RAVTUNE.LOG", std::ios::binary) << "";
         f.frame->menu().action(ui::cmd::LogOpen)->trigger();
         QMdiSubWindow* log = child(f, QStringLiteral("Log"));
         ASSERT_NE(log, nullptr);
         QTest::keyClicks(log->widget()->findChild<QPlainTextEdit*>(), QStringLiteral("heard W1AW"));
         log->close();
     },
     {}, [](FrameFixture& f, const QList<QWidget*>&) -> QWidget* { return child(f, QStringLiteral("Log")); }},
};

}  // namespace

TEST(Boxes, EachOpensCentredOverTheWindowItSpeaksFor)
{
    for (const BoxCase& c : kBoxes) {
        FrameFixture f(radiosim::Options{.modelCode = c.model});
        f.writeBlankMemoryFile();
        f.showBoxes = true;
        usage::startOnScreen(f);
        // The frame in the middle of the screen, so a box centred on any of its windows
        // fits on the screen.
        const QRect screen = usage::availableArea(f.frame.get());
        QRect place = f.frame->frameGeometry();
        place.moveCenter(screen.center());
        f.frame->move(place.topLeft());
        usage::waitUntilFramed(f.frame.get());
        QCoreApplication::processEvents();

        const QList<QWidget*> before = usage::otherWindows(f.frame.get());
        QList<QWidget*> onTheWay;
        QPointer<QWidget> box;
        QRect boxAt, ownerAt, area;
        std::string ownerName;
        bool measuring = false;
        // Looked at and answered from inside the event loop, as a modal box runs its own.
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (measuring)
                return;
            for (QWidget* w : usage::otherWindows(f.frame.get())) {
                if (before.contains(w) || onTheWay.contains(w) || w == box)
                    continue;
                if (w->windowTitle() == QLatin1String(c.box)) {
                    box = w;
                } else {
                    onTheWay.push_back(w);
                    usage::waitUntilFramed(w);
                    // Done after this look returns: a box it raises runs a loop of its own,
                    // in which this timer must fire again.
                    if (c.onTheWay)
                        QTimer::singleShot(0, w, [w, &c] { c.onTheWay(w); });
                    return;
                }
            }
            if (!box)
                return;
            watch.stop();
            measuring = true;
            usage::waitUntilFramed(box);
            boxAt = box->frameGeometry();
            area = usage::availableArea(box);
            if (QWidget* owner = c.owner(f, onTheWay)) {
                ownerAt = seenAt(owner);
                ownerName = owner->windowTitle().toStdString();
            }
            // Answered No (or closed), then whatever opened on the way.
            if (auto* message = qobject_cast<QMessageBox*>(box.data());
                message && message->button(QMessageBox::No))
                message->button(QMessageBox::No)->click();
            else
                box->close();
            for (QWidget* w : onTheWay)
                QTimer::singleShot(0, w, [w] { w->close(); });
        });
        watch.start();
        c.start(f);
        const bool answered = QTest::qWaitFor([&] { return measuring && (box.isNull() || !box->isVisible()); }, 5000);
        watch.stop();
        EXPECT_TRUE(answered) << c.box << ": not answered";

        ASSERT_FALSE(boxAt.isNull()) << c.box << ": no box";
        ASSERT_FALSE(ownerAt.isNull()) << c.box << ": no window it speaks for";
        const QPoint off = boxAt.center() - ownerAt.center();
        // A title bar makes a frame's middle a little lower than its content's.
        EXPECT_LE(off.manhattanLength(), 24) << c.box << " at " << text(boxAt) << ", " << ownerName << " at "
                                              << text(ownerAt);
        EXPECT_TRUE(area.contains(boxAt)) << c.box << " at " << text(boxAt) << " outside " << text(area);
    }
}
