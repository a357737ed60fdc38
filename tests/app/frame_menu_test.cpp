#include "app/frame_menu.h"
#include "app/help_viewer.h"
#include "app/menu_table.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "tuning/ui/tuning_window.h"
#include "tests/support/frame_fixture.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::app;
using ravtune::testsupport::FrameFixture;

TEST(FrameMenu, PopupsInOrderWithTheirInitialStates)
{
    FrameFixture f;
    const auto bar = f.frame->menuBar()->actions();
    const char* titles[] = {"&File", "&Edit", "&Memories", "&Scan", "Ser&vice", "&Autoscroll", " ",
                            "&Log", "&Window", "&Options", "&Help"};
    const bool enabled[] = {true, false, true, false, false, false, true, true, true, true, true};
    ASSERT_EQ(bar.size(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(bar[i]->text(), QString::fromLatin1(titles[i])) << i;
        EXPECT_EQ(bar[i]->isEnabled(), enabled[i]) << titles[i];
        EXPECT_EQ(f.frame->menu().popupEnabled(i), enabled[i]) << titles[i];
    }
    struct Item {
        int command;
        bool enabled;
        const char* text;
    };
    const Item items[] = {{103, false, "&Save"},          {105, true, "E&xit"},       {104, false, "Save&As"},
                          {701, false, "&Load Radio"},    {732, false, "&Start"},     {746, false, "&User-Defined"},
                          {24325, true, "&Undo\tAlt+BkSp"}, {716, true, " 9 Khz"},   {713, true, "&UTC Offset "},
                          {910, true, "&About Ravtune"}};
    for (const Item& it : items) {
        QAction* a = f.frame->menu().action(it.command);
        ASSERT_NE(a, nullptr) << it.command;
        EXPECT_EQ(a->isEnabled(), it.enabled) << it.command;
        EXPECT_EQ(a->text(), QString::fromLatin1(it.text)) << it.command;
    }
    // Every command of the table has its item.
    for (const MenuRow& row : menuTable()) {
        if (row.kind == MenuRow::Item || row.kind == MenuRow::SubItem) {
            EXPECT_NE(f.frame->menu().action(row.command), nullptr) << row.command;
        }
    }
}

TEST(FrameMenu, MenuStatesChangeItemsAndPopups)
{
    FrameFixture f;
    ui::MenuStates& states = f.frame->menu();
    states.setCommandEnabled(ui::cmd::Save, true);
    states.setPopupEnabled(ui::popup::Scan, true);
    EXPECT_TRUE(f.frame->menu().action(103)->isEnabled());
    EXPECT_TRUE(f.frame->menuBar()->actions()[3]->isEnabled());
}

TEST(FrameCommands, HelpOpensTheIndexOrTheContextPage)
{
    FrameFixture f;
    struct Case {
        int command;
        const char* page;
    };
    for (const Case& c : {Case{901, "index"}, Case{902, "tuning"}, Case{903, "memories"}, Case{904, "commands"},
                          Case{905, "alphabetical"}}) {
        f.frame->routeCommand(c.command);
        ASSERT_NE(f.frame->helpViewer(), nullptr);
        EXPECT_EQ(f.frame->helpViewer()->currentPage(), QStringLiteral("qrc:/help/%1.html").arg(QLatin1String(c.page)));
    }
}

TEST(FrameCommands, KeyboardHelpAndAboutBoxes)
{
    FrameFixture f;
    f.frame->routeCommand(920);
    f.frame->routeCommand(910);
    ASSERT_EQ(f.messages.size(), 2u);
    EXPECT_EQ(f.messages[0].caption, QStringLiteral("Keyboard Operation"));
    EXPECT_TRUE(f.messages[0].text.startsWith(QStringLiteral(
        "Most of the buttons in the Tuning window have hot keys.   If a letter in the label is underlined, press "
        "Ctrl-key for action.   Use <enter> for OK buttons and <esc> for Cancel.   Menus are activated by alt-key "
        "combinations, as in all Windows apps.   ")));
    EXPECT_TRUE(f.messages[0].text.contains(QStringLiteral("Ctrl-G")));
    EXPECT_EQ(f.messages[1].caption, QStringLiteral("About Ravtune"));
    EXPECT_TRUE(f.messages[1].text.contains(QStringLiteral("for the R-5000, TS-440s, TS-940s and other Kenwoods.")));
    EXPECT_TRUE(f.messages[1].text.contains(QStringLiteral("Version 2.40.")));
    EXPECT_EQ(f.messages[0].icon, QMessageBox::Information);
}

TEST(FrameCommands, CtrlPAndCtrlUDoNothing)
{
    FrameFixture f;
    f.frame->setup();
    const auto before = f.writes();
    f.frame->routeCommand(ui::cmd::CtrlP);
    f.frame->routeCommand(ui::cmd::CtrlU);
    EXPECT_EQ(f.writes(), before);
    EXPECT_TRUE(f.messages.empty());
}

TEST(FrameMenu, AltLetterOpensTheMenuEvenOverAChildWindowMnemonic)
{
    // On a TS-940S the tuning window has a "&L set" button: Alt+L must still open "&Log".
    FrameFixture f(radiosim::Options{.modelCode = 3});
    f.frame->show();
    f.frame->setup();
    QApplication::setActiveWindow(f.frame.get());
    QWidget* focus = ui::findControl<QWidget>(f.frame->tuningWindow(), 500);  // the main scroll bar
    ASSERT_NE(focus, nullptr);
    focus->setFocus();
    const auto before = f.writes().size();
    QTest::keyClick(focus, Qt::Key_L, Qt::AltModifier);
    QAction* active = f.frame->menuBar()->activeAction();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->text(), QStringLiteral("&Log"));
    EXPECT_EQ(f.writes().size(), before) << "the L set button was not pressed";
    f.frame->menuBar()->setActiveAction(nullptr);
}
