// Every window and dialog of the program, read through Qt's accessibility interface as a
// screen reader reads it: each control a person can reach with Tab must say what it is
// (a role that names its kind) and what it is for (a name that is not just its value).
// A window added later without names fails here.
#include "tests/usage/person.h"

#include "app/frame_menu.h"
#include "app/help_viewer.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

// Roles that say nothing of what a person can do with the control.
bool hidesItsKind(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Whitespace:
    case QAccessible::Separator:
    case QAccessible::Border:
    case QAccessible::Grip:
        return true;
    default:
        return false;
    }
}

std::string roleName(QAccessible::Role role)
{
    return std::to_string(static_cast<int>(role));
}

std::string describe(QAccessibleInterface* iface)
{
    std::string out = "role " + roleName(iface->role());
    if (QObject* o = iface->object()) {
        out += std::string(" ") + o->metaObject()->className();
        if (!o->objectName().isEmpty())
            out += " '" + o->objectName().toStdString() + "'";
        if (o->isWidgetType()) {
            const int id = ui::controlId(static_cast<QWidget*>(o));
            if (id)
                out += " id " + std::to_string(id);
        }
    }
    return out;
}

// A name given to the control on purpose (a list reports its name as its value too).
bool givenName(QAccessibleInterface* iface, const QString& name)
{
    QObject* o = iface->object();
    return o && o->isWidgetType() && static_cast<QWidget*>(o)->accessibleName() == name;
}

// What a listener would stumble over in one window, walked from its top.
void walk(QAccessibleInterface* iface, const std::string& where, std::vector<std::string>& faults, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 60)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    const QAccessible::Role role = iface->role();
    const QString name = iface->text(QAccessible::Name).trimmed();
    const QString value = iface->text(QAccessible::Value).trimmed();
    if (state.focusable && role != QAccessible::ListItem && role != QAccessible::Cell &&
        role != QAccessible::TreeItem) {
        if (name.isEmpty())
            faults.push_back(where + ": " + describe(iface) + " has no name");
        else if (!value.isEmpty() && name == value && !givenName(iface, name))
            faults.push_back(where + ": " + describe(iface) + " is named only by its value '" +
                             value.toStdString() + "'");
        if (hidesItsKind(role))
            faults.push_back(where + ": " + describe(iface) + " '" + name.toStdString() +
                             "' has a role that hides its kind");
    }
    // A menu-bar item is read whether or not it takes the focus.
    if (role == QAccessible::MenuItem && name.isEmpty() && !state.disabled)
        faults.push_back(where + ": an empty menu item");
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), where, faults, depth + 1);
}

std::vector<std::string> faultsOf(QWidget* window, const std::string& where)
{
    std::vector<std::string> faults;
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    if (!top) {
        faults.push_back(where + ": no accessible interface");
        return faults;
    }
    const QAccessible::Role role = top->role();
    if (role != QAccessible::Window && role != QAccessible::Dialog && role != QAccessible::AlertMessage)
        faults.push_back(where + ": the window's " + describe(top) + " is no window or dialog");
    if (top->text(QAccessible::Name).trimmed().isEmpty())
        faults.push_back(where + ": the window has no name");
    walk(top, where, faults);
    return faults;
}

struct Opening {
    const char* name;
    int model;
    std::function<void(FrameFixture&)> open;  // what the person does; empty: the frame as it starts
    bool failOpen = false;                    // no radio: the no-radio panel
};

void trigger(FrameFixture& f, int command)
{
    f.frame->menu().action(command)->trigger();
}

const Opening kOpenings[] = {
    {"tuning window TS-940S with the memory and channel windows", 3, {}},
    {"tuning window TS-440S", 4, {}},
    {"tuning window R-5000", 5, {}},
    {"tuning window TS-140S", 6, {}},
    {"tuning window TS-850S", 9, {}},
    {"memory window", 9, [](FrameFixture& f) { trigger(f, ui::cmd::NewList); }},
    {"log window", 9,
     [](FrameFixture& f) {
         std::ofstream("RAVTUNE.LOG", std::ios::binary) << "01/02/2026 12:00 14.200.00 USB test\r\n";
         trigger(f, ui::cmd::LogOpen);
     }},
    {"clocks window", 5, [](FrameFixture& f) { usage::press(*f.frame, Qt::CTRL | Qt::Key_I); }},
    {"IT offset window", 9, [](FrameFixture& f) { usage::press(*f.frame, Qt::CTRL | Qt::Key_I); }},
    {"passband window", 3,
     [](FrameFixture& f) {
         QTest::mouseClick(ui::findControl<QAbstractButton>(f.frame->tuningWindow(), 220), Qt::LeftButton);
     }},
    {"keyboard tuning dialog", 9, [](FrameFixture& f) { usage::press(*f.frame, Qt::CTRL | Qt::Key_G); }},
    {"log entry dialog", 9, [](FrameFixture& f) { trigger(f, ui::cmd::LogEnter); }},
    {"configuration dialog", 9, [](FrameFixture& f) { trigger(f, ui::cmd::OptPort); }},
    {"Define User Bands", 9, [](FrameFixture& f) { trigger(f, ui::cmd::OptUserBands); }},
    {"Select Channels", 9, [](FrameFixture& f) { trigger(f, ui::cmd::ScanParameters); }},
    {"Radio Traffic", 9, [](FrameFixture& f) { trigger(f, ui::cmd::OptTraffic); }},
    {"Help", 9, [](FrameFixture& f) { trigger(f, ui::cmd::HelpIndex); }},
    {"About box", 9, [](FrameFixture& f) { trigger(f, ui::cmd::HelpAbout); }},
    {"autoscroll box", 9, [](FrameFixture& f) { trigger(f, ui::cmd::AutoscrollStart); }},
    {"no-radio panel", 9, {}, true},
};

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += "\n  " + l;
    return out;
}

}  // namespace

TEST(AccessibilityWalk, EveryWindowAndDialogNamesItsControlsAndSaysTheirKind)
{
    QAccessible::setActive(true);
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.name);
        FrameFixture f(radiosim::Options{.modelCode = o.model},
                       "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\n", {}, true);
        // The boxes a window raises are walked too; the start's own box (no radio) is
        // only recorded, so the start does not wait on it.
        f.showBoxes = !o.failOpen;
        f.failOpen = o.failOpen;
        usage::startOnScreen(f);
        std::vector<std::string> faults;
        // The frame as it stands (menu bar, children, the no-radio panel).
        const std::vector<std::string> frameFaults = faultsOf(f.frame.get(), std::string(o.name) + " (frame)");
        if (!o.open) {
            faults = frameFaults;
        } else {
            const QList<QWidget*> before = usage::otherWindows(f.frame.get());
            // Walked from inside the event loop, as a modal dialog runs its own; then closed.
            QPointer<QWidget> seen;
            bool walked = false;
            QTimer watch;
            watch.setInterval(0);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                for (QWidget* w : usage::otherWindows(f.frame.get()))
                    if (!before.contains(w))
                        seen = w;
                if (!seen)
                    return;
                watch.stop();
                walked = true;
                const std::vector<std::string> found = faultsOf(seen, o.name);
                faults.insert(faults.end(), found.begin(), found.end());
                if (QApplication::activeModalWidget() == seen)
                    QTimer::singleShot(0, seen, [w = seen] { w->close(); });
                else
                    seen->close();
            });
            watch.start();
            o.open(f);
            QCoreApplication::processEvents();
            watch.stop();
            if (!walked) {
                // An MDI child: walked within the frame.
                QMdiSubWindow* active = f.frame->mdiArea()->activeSubWindow();
                ASSERT_NE(active, nullptr) << "nothing opened";
                faults = faultsOf(f.frame.get(), o.name);
            }
        }
        EXPECT_TRUE(faults.empty()) << o.name << ":" << joined(faults);
    }
}

// The fine-tuning bar says its unit, not a bare 0 to 99.
TEST(AccessibilityWalk, TheFineTuningBarSaysHertz)
{
    QAccessible::setActive(true);
    FrameFixture f(radiosim::Options{.modelCode = 9});
    usage::startOnScreen(f);
    auto* fine = ui::findControl<QScrollBar>(f.frame->tuningWindow(), 501);
    ASSERT_NE(fine, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(fine);
    ASSERT_NE(iface, nullptr);
    const QString heard = iface->text(QAccessible::Value) + QLatin1Char(' ') + iface->text(QAccessible::Description);
    EXPECT_TRUE(heard.contains(QStringLiteral(" Hz"))) << heard.toStdString();
    EXPECT_TRUE(heard.contains(QString::number(fine->value() * 10) + QStringLiteral(" Hz"))) << heard.toStdString();
}

// The mode buttons are one choice among several, Transmit is a switch that stays named
// what it does, and "I set" says what it sets; the pop-ups are windows.
TEST(AccessibilityWalk, ModeButtonsTransmitAndISetAreHeardForWhatTheyAre)
{
    QAccessible::setActive(true);
    FrameFixture f(radiosim::Options{.modelCode = 9});
    usage::startOnScreen(f);
    tuning::ui::TuningWindow* t = f.frame->tuningWindow();
    for (int id : {601, 602, 603, 604, 605, 606}) {
        QAccessibleInterface* mode = QAccessible::queryAccessibleInterface(ui::findControl<QWidget>(t, id));
        ASSERT_NE(mode, nullptr) << id;
        EXPECT_EQ(mode->role(), QAccessible::RadioButton) << id;
    }
    auto* tx = ui::findControl<QAbstractButton>(t, 118);
    QAccessibleInterface* txFace = QAccessible::queryAccessibleInterface(tx);
    ASSERT_NE(txFace, nullptr);
    EXPECT_EQ(txFace->role(), QAccessible::Button);
    EXPECT_TRUE(txFace->state().checkable);
    EXPECT_FALSE(txFace->state().checked);
    EXPECT_EQ(txFace->text(QAccessible::Name), QStringLiteral("Transmit"));
    QTest::mouseClick(tx, Qt::LeftButton);
    QCoreApplication::processEvents();
    txFace = QAccessible::queryAccessibleInterface(tx);
    EXPECT_TRUE(txFace->state().checked) << "transmitting, the switch is not heard as pressed";
    EXPECT_EQ(txFace->text(QAccessible::Name), QStringLiteral("Transmit"));
    QTest::mouseClick(tx, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(tx)->state().checked);

    QAccessibleInterface* iset = QAccessible::queryAccessibleInterface(ui::findControl<QWidget>(t, 119));
    ASSERT_NE(iset, nullptr);
    EXPECT_TRUE(iset->text(QAccessible::Name).contains(QStringLiteral("IT offset"), Qt::CaseInsensitive) ||
                iset->text(QAccessible::Description).contains(QStringLiteral("IT offset"), Qt::CaseInsensitive))
        << iset->text(QAccessible::Name).toStdString();
    EXPECT_FALSE(iset->text(QAccessible::Description).isEmpty());

    // The bar's blank item is no item a listener hears.
    for (QAction* a : f.frame->menuBar()->actions())
        EXPECT_TRUE(!a->isVisible() || a->isSeparator() || !a->text().trimmed().isEmpty());
}
