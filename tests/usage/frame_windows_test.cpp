// The frame and its children as a person meets them: coming back to the frame polls
// the radio, restoring from the taskbar turns auto-information off first, the Window
// menu brings the chosen child to front.
#include "tests/usage/person.h"

#include "app/frame_menu.h"
#include "common/commands.h"
#include "tuning/ui/tuning_window.h"

#include <QAction>
#include <QMenuBar>
#include <QSet>
#include <fstream>
#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

const std::string kActivationPoll("IF;\0", 4);

void leaveAndComeBack(FrameFixture& f, int way)
{
    switch (way) {
    case 0: {  // a modal dialog: the keyboard tuning dialog, closed with Esc
        usage::EscapeModals modals;
        usage::press(*f.frame, Qt::CTRL | Qt::Key_G);
        ASSERT_EQ(modals.answered, 1);
        break;
    }
    case 1: {  // a window the frame owns: the help window, closed by its close box
        f.frame->menu().action(ui::cmd::HelpIndex)->trigger();
        QWidget* help = usage::otherWindows(f.frame.get()).value(0);
        ASSERT_NE(help, nullptr);
        help->activateWindow();
        QCoreApplication::processEvents();
        help->close();
        break;
    }
    default: {  // another program in front, then the frame clicked again
        QWidget other;
        other.show();
        other.activateWindow();
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.frame->isActiveWindow());
        break;
    }
    }
    f.frame->activateWindow();
    QCoreApplication::processEvents();
}

}  // namespace

// Inline and with the radio's operations on their own thread, as the program runs them.
class FrameActivationWorker : public testing::TestWithParam<session::Execution> {};

TEST_P(FrameActivationWorker, ComingBackToTheFrameReadsTheRadioOnceWhenTheTuningWindowIsInFront)
{
    const char* ways[] = {"modal dialog", "owned window", "another program"};
    for (int way = 0; way < 3; ++way) {
        FrameFixture f({}, FrameFixture::kProfile, {}, false, GetParam());
        usage::startOnScreen(f);
        ASSERT_TRUE(f.frame->isActiveWindow());
        const std::size_t mark = f.writeCount();
        f.clock.clearSleeps();

        leaveAndComeBack(f, way);
        ASSERT_TRUE(f.settle());

        EXPECT_EQ(f.writesFrom(mark), std::vector<std::string>{kActivationPoll}) << ways[way];
        EXPECT_EQ(f.clock.sleeps(), std::vector<int>{185}) << ways[way];
    }
}

INSTANTIATE_TEST_SUITE_P(Execution, FrameActivationWorker,
                         testing::Values(session::Execution::Inline, session::Execution::Worker),
                         [](const testing::TestParamInfo<session::Execution>& param) {
                             return param.param == session::Execution::Worker ? "Worker" : "Inline";
                         });

TEST(FrameActivation, ComingBackWithAnotherChildInFrontLeavesTheRadioAlone)
{
    FrameFixture f;
    usage::startOnScreen(f);
    f.frame->menu().action(ui::cmd::NewList)->trigger();
    QCoreApplication::processEvents();
    const std::size_t mark = f.writeCount();
    leaveAndComeBack(f, 2);
    EXPECT_TRUE(f.writesFrom(mark).empty());
}

TEST(FrameActivation, RestoreTurnsAutoInformationOffBeforeItsActivationPoll)
{
    FrameFixture f;
    usage::startOnScreen(f);
    f.frame->showMinimized();
    QCoreApplication::processEvents();
    const std::size_t mark = f.writeCount();
    f.clock.clearSleeps();

    f.frame->showNormal();
    f.frame->activateWindow();
    QCoreApplication::processEvents();

    const std::string ai0("AI0;\0\0", 6), ai0Lower("ai0;\0\0", 6);
    EXPECT_EQ(f.writesFrom(mark), (std::vector<std::string>{ai0, ai0Lower, ai0Lower, kActivationPoll}));
    EXPECT_EQ(f.clock.sleeps(), (std::vector<int>{225, 225, 225, 185}));
}

TEST(WindowMenu, ChoosingAChildBringsItToFrontAndTheCheckMarkFollows)
{
    FrameFixture f;
    usage::startOnScreen(f);
    f.frame->menu().action(ui::cmd::NewList)->trigger();
    QCoreApplication::processEvents();
    QMenu* windowMenu = f.frame->menu().popup(ui::popup::Window);
    auto itemFor = [&](const QString& title) -> QAction* {
        for (QAction* a : windowMenu->actions()) {
            if (a->text().endsWith(QLatin1Char(' ') + title))
                return a;
        }
        return nullptr;
    };
    auto checkedItems = [&] {
        QStringList out;
        for (QAction* a : windowMenu->actions()) {
            if (a->isChecked())
                out << a->text();
        }
        return out;
    };
    const QString tuning = f.frame->tuningWindow()->windowTitle();
    const QString order[] = {QStringLiteral("untitled"), tuning, QStringLiteral("Available Channels"),
                             QStringLiteral("untitled")};
    QString inFront = QStringLiteral("untitled");  // New List put it there
    for (const QString& chosen : order) {
        // Open the menu with Alt+W as a person does; the list shows who is in front.
        usage::press(*f.frame, Qt::ALT | Qt::Key_W);
        ASSERT_EQ(f.frame->menuBar()->activeAction(), windowMenu->menuAction());
        windowMenu->popup(QPoint(0, 0));  // what the bar does with the active item
        QCoreApplication::processEvents();
        EXPECT_EQ(checkedItems(), QStringList{itemFor(inFront)->text()}) << inFront.toStdString();

        itemFor(chosen)->trigger();
        windowMenu->close();
        f.frame->menuBar()->setActiveAction(nullptr);
        QCoreApplication::processEvents();
        inFront = chosen;
        ASSERT_NE(f.frame->mdiArea()->activeSubWindow(), nullptr);
        EXPECT_EQ(f.frame->mdiArea()->activeSubWindow()->widget()->windowTitle(), chosen);
    }
}

TEST(WindowMenu, CascadeAndTileKeepEveryChildUsable)
{
    FrameFixture f;  // the frame at its first size, 828 x 570
    std::ofstream("RAVTUNE.LOG", std::ios::binary) << "";
    usage::startOnScreen(f);
    f.frame->menu().action(ui::cmd::NewList)->trigger();
    f.frame->menu().action(ui::cmd::LogOpen)->trigger();
    QMdiSubWindow* tuning = usage::childTitled(*f.frame, f.frame->tuningWindow()->windowTitle());
    QMdiSubWindow* channels = usage::childTitled(*f.frame, QStringLiteral("Available Channels"));
    ASSERT_NE(tuning, nullptr);
    ASSERT_NE(channels, nullptr);
    // These two place their controls at fixed positions: only their own size shows them all.
    const QSize tuningSize = tuning->size(), channelsSize = channels->size();
    const QRect view = f.frame->mdiArea()->viewport()->rect();

    for (int command : {ui::cmd::WindowCascade, ui::cmd::WindowTile}) {
        f.frame->mdiArea()->setActiveSubWindow(tuning);
        f.frame->menu().action(command)->trigger();
        const char* name = command == ui::cmd::WindowCascade ? "Cascade" : "Tile";
        EXPECT_EQ(tuning->size(), tuningSize) << name;
        EXPECT_EQ(channels->size(), channelsSize) << name;
        EXPECT_TRUE(view.contains(tuning->geometry())) << name << ": the active child stays whole in view";
        const auto all = f.frame->mdiArea()->subWindowList();
        for (QMdiSubWindow* child : all) {
            const QWidget* content = child->widget();
            EXPECT_GE(content->height(), std::max(100, content->minimumSizeHint().height()))
                << name << ": " << child->windowTitle().toStdString();
            EXPECT_GE(content->width(), std::max(200, content->minimumSizeHint().width()))
                << name << ": " << child->windowTitle().toStdString();
        }
        if (command == ui::cmd::WindowTile) {
            for (QMdiSubWindow* a : all)
                for (QMdiSubWindow* b : all)
                    EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                        << a->windowTitle().toStdString() << " over " << b->windowTitle().toStdString();
        } else {
            QSet<int> tops;
            for (QMdiSubWindow* child : all)
                tops.insert(child->y());
            EXPECT_EQ(tops.size(), all.size()) << "every title bar shows";
        }
    }
}

// Tile keeps the tuning window whole in view whichever child is in front: the children
// that only work at their own size go first, the others share the room left.
TEST(WindowMenu, TileKeepsTheTuningWindowInViewWhicheverChildIsInFront)
{
    FrameFixture f;  // the frame at its first size, 828 x 570
    std::ofstream("RAVTUNE.LOG", std::ios::binary) << "";
    usage::startOnScreen(f);
    f.frame->menu().action(ui::cmd::NewList)->trigger();
    f.frame->menu().action(ui::cmd::LogOpen)->trigger();
    const QRect view = f.frame->mdiArea()->viewport()->rect();
    const QString tuningTitle = f.frame->tuningWindow()->windowTitle();
    const auto all = f.frame->mdiArea()->subWindowList();
    ASSERT_GE(all.size(), 3);
    for (QMdiSubWindow* front : all) {
        const std::string name = front->windowTitle().toStdString() + " in front";
        f.frame->mdiArea()->setActiveSubWindow(front);
        QCoreApplication::processEvents();  // what follows the activation is over when Tile is chosen
        f.frame->menu().action(ui::cmd::WindowTile)->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* tuning = usage::childTitled(*f.frame, tuningTitle);
        EXPECT_TRUE(view.contains(tuning->geometry()))
            << name << ": tuning window at " << tuning->geometry().y() << "+" << tuning->height() << " in "
            << view.height();
        for (QMdiSubWindow* a : all) {
            EXPECT_GE(a->widget()->width(), a->widget()->minimumSizeHint().width()) << name;
            EXPECT_GE(a->widget()->height(), a->widget()->minimumSizeHint().height()) << name;
            for (QMdiSubWindow* b : all)
                EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                    << name << ": " << a->windowTitle().toStdString() << " over " << b->windowTitle().toStdString();
        }
    }
}

TEST(WindowMenu, ChoosingAChildBeyondTheViewScrollsItIntoView)
{
    FrameFixture f;  // the frame at its first size, 828 x 570
    usage::startOnScreen(f);
    f.frame->menu().action(ui::cmd::NewList)->trigger();
    QMdiSubWindow* channels = usage::childTitled(*f.frame, QStringLiteral("Available Channels"));
    ASSERT_NE(channels, nullptr);
    // The tuning window moved below the view, as a person may drag it, the channel list in front.
    const QString tuningTitle = f.frame->tuningWindow()->windowTitle();
    QMdiSubWindow* tuning = usage::childTitled(*f.frame, tuningTitle);
    const QRect view = f.frame->mdiArea()->viewport()->rect();
    tuning->move(0, view.height() - 60);
    f.frame->mdiArea()->setActiveSubWindow(channels);
    QCoreApplication::processEvents();
    ASSERT_FALSE(view.contains(tuning->geometry())) << "the case needs the tuning window out of view";

    usage::press(*f.frame, Qt::ALT | Qt::Key_W);
    QMenu* windowMenu = f.frame->menu().popup(ui::popup::Window);
    windowMenu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    QAction* item = nullptr;
    for (QAction* a : windowMenu->actions()) {
        if (a->text().endsWith(QLatin1Char(' ') + tuningTitle))
            item = a;
    }
    ASSERT_NE(item, nullptr);
    item->trigger();
    windowMenu->close();
    f.frame->menuBar()->setActiveAction(nullptr);
    QCoreApplication::processEvents();

    EXPECT_EQ(f.frame->mdiArea()->activeSubWindow(), tuning);
    EXPECT_TRUE(view.contains(tuning->geometry())) << "the chosen child is whole in view";
}
