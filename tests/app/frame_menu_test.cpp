/*
 * Tests the frame's menu bar, the commands its items run and the help they lead to, each on a
 * FrameFixture. The built menus are compared against menuTable and acceleratorTable, so a new
 * table row also needs its action, a unique access key, an entry on the commands help page and,
 * for keys, a line in the keyboard help. Commands are driven both through routeCommand with a
 * number and through the QAction of a menu item. Message boxes are read back from the fixture's
 * messages instead of being shown.
 */
#include "app/frame_menu.h"
#include "app/help_viewer.h"
#include "app/menu_table.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "tuning/ui/tuning_window.h"
#include "tests/support/frame_fixture.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QApplication>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <map>

using namespace ravtune;
using namespace ravtune::app;
using ravtune::testsupport::FrameFixture;

TEST(FrameMenu, PopupsInOrderWithTheirInitialStates)
{
    FrameFixture f;
    const auto bar = f.frame->menuBar()->actions();
    // The blank title at index 6 is a popup of its own and counts among the eleven; each enabled
    // flag is read from both the bar's action and MenuStates::popupEnabled, and the two must
    // agree.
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
    // Each entry gives a command number, its initial enabled state and its exact text, including a
    // tab-separated shortcut and the leading or trailing spaces some items carry.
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
    // A state set through MenuStates must reach the QAction itself: command 103 is the Save item
    // and bar index 3 is the Scan popup, and the test above shows both start disabled.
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
    // One fixture serves all five commands, so the viewer must show the page of the latest command
    // each time.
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
    // Both boxes are recorded in the order the commands ran, so messages[0] is the keyboard help
    // and messages[1] is About.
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

// Help > Keyboard names every key the program takes (Ctrl+P and Ctrl+U do nothing and
// are not listed), in the spelling the menus use.
TEST(FrameCommands, KeyboardHelpListsEveryKey)
{
    FrameFixture f;
    f.frame->menu().action(ui::cmd::HelpKeyboard)->trigger();
    ASSERT_EQ(f.messages.size(), 1u);
    const QString text = f.messages[0].text;
    for (const Accelerator& a : acceleratorTable()) {
        if (a.command == ui::cmd::CtrlP || a.command == ui::cmd::CtrlU)
            continue;
        // The table spells the key Return while the help text says Enter, so that one name is
        // translated before the search.
        const QString key = QString::fromLatin1(a.keys) == QStringLiteral("Return") ? QStringLiteral("Enter")
                                                                                    : QString::fromLatin1(a.keys);
        EXPECT_TRUE(text.contains(key)) << a.keys << " is not in the keyboard help:\n" << text.toStdString();
    }
    // Alt menus, Page Up and the arrow keys have no table row but must still be described; case is
    // ignored for these.
    for (const char* more : {"Alt+", "Page Up", "arrow keys"})
        EXPECT_TRUE(text.contains(QLatin1String(more), Qt::CaseInsensitive)) << more;
}

// In every menu of the real menu bar, and on the bar itself, each access key (the
// underlined letter) opens one item only.
TEST(FrameMenu, AccessKeysAreUniqueInEveryMenu)
{
    FrameFixture f;
    // QKeySequence::mnemonic reads the letter after the &, and emplace returns false for a second
    // item with the same key, so the message can name both texts.
    auto check = [](const QList<QAction*>& actions, const QString& where) {
        std::map<QKeySequence, QString> seen;
        for (QAction* a : actions) {
            // Separators and blank titles, such as the bar's " " popup, have no access key to
            // compare.
            if (a->isSeparator() || a->text().trimmed().isEmpty())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            if (key.isEmpty())
                continue;
            const auto [it, fresh] = seen.emplace(key, a->text());
            EXPECT_TRUE(fresh) << where.toStdString() << ": \"" << a->text().toStdString() << "\" and \""
                               << it->second.toStdString() << "\" share " << key.toString().toStdString();
        }
    };
    check(f.frame->menuBar()->actions(), QStringLiteral("menu bar"));
    int menus = 0;
    for (QAction* top : f.frame->menuBar()->actions()) {
        if (!top->menu())
            continue;
        ++menus;
        check(top->menu()->actions(), top->text());
        // Submenus are checked one level down, inside each top menu.
        for (QAction* inner : top->menu()->actions())
            if (inner->menu())
                check(inner->menu()->actions(), inner->text());
    }
    // Ten of the eleven bar entries carry a menu; the one without a menu is skipped above.
    EXPECT_EQ(menus, 10);
}

// Help > Commands describes every item of every menu, under that menu's name.
TEST(FrameCommands, CommandsHelpNamesEveryMenuItem)
{
    FrameFixture f;
    f.frame->menu().action(ui::cmd::HelpCommands)->trigger();
    ASSERT_NE(f.frame->helpViewer(), nullptr);
    ASSERT_EQ(f.frame->helpViewer()->currentPage(), QStringLiteral("qrc:/help/commands.html"));
    QFile page(QStringLiteral(":/help/commands.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // What a reader compares: no access-key marks, shortcuts, dots, blanks or capitals.
    auto plain = [](QString s) {
        // For example "Save&As...\tCtrl+S" becomes "saveas": the shortcut after the tab, the &,
        // the dots and the spaces are dropped, and the rest is lower-cased.
        s = s.section(QLatin1Char('\t'), 0, 0);
        s.remove(QLatin1Char('&'));
        s.remove(QStringLiteral("..."));
        s.remove(QLatin1Char(' '));
        return s.toLower();
    };
    QString section;
    // Rows are walked in table order: a Popup row picks the help section that the rows after it
    // are looked up in, until the next Popup.
    for (const MenuRow& row : menuTable()) {
        if (row.kind == MenuRow::Popup) {
            const QString name = QString::fromLatin1(row.text).remove(QLatin1Char('&'));
            const QString head = QStringLiteral("<dt>%1</dt><dd>").arg(name);
            const qsizetype at = html.indexOf(head);
            EXPECT_GE(at, 0) << "no entry for the " << name.toStdString() << " menu";
            // The section runs from the menu's <dt> heading to the first </dd> after it and is
            // flattened the same way as item names; a missing heading leaves it empty, so every
            // item under that menu fails too.
            section = at < 0 ? QString() : plain(html.mid(at, html.indexOf(QStringLiteral("</dd>"), at) - at));
            continue;
        }
        // SubPopup rows are checked as well, so a submenu's name must be described even though it
        // runs no command.
        if (row.kind != MenuRow::Item && row.kind != MenuRow::SubItem && row.kind != MenuRow::SubPopup)
            continue;
        EXPECT_TRUE(section.contains(plain(QString::fromLatin1(row.text))))
            << "\"" << row.text << "\" is not described under its menu";
    }
}

TEST(FrameCommands, CtrlPAndCtrlUDoNothing)
{
    FrameFixture f;
    f.frame->setup();
    const auto before = f.writes();
    f.frame->routeCommand(ui::cmd::CtrlP);
    f.frame->routeCommand(ui::cmd::CtrlU);
    // Neither command may send anything to the radio or raise a message box.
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
    // Alt+L is pressed on a focused control inside the tuning window, so that window's &L set
    // button competes with the bar's &Log.
    QTest::keyClick(focus, Qt::Key_L, Qt::AltModifier);
    QAction* active = f.frame->menuBar()->activeAction();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->text(), QStringLiteral("&Log"));
    // No new write shows that the child window's button did not fire as well.
    EXPECT_EQ(f.writes().size(), before) << "the L set button was not pressed";
    // Clearing the active action leaves no menu open when the fixture is torn down.
    f.frame->menuBar()->setActiveAction(nullptr);
}
