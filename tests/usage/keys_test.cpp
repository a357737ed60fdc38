// Every accelerator pressed as a key, with each kind of child window in front.
#include "tests/usage/person.h"

#include "app/frame_menu.h"
#include "common/ui/control_id.h"
#include "tuning/ui/tuning_window.h"

#include <QLabel>
#include <QSignalSpy>
#include <fstream>
#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

// One key of the table: the combination pressed, the command id that FrameMenu::commandTriggered
// must report for it and, when not null, the text that label 125 of the tuning window must show
// afterwards.
struct Accelerator {
    QKeyCombination key;
    int command;
    const char* tuningTitle;  // the scale title after the key with the tuning window in front
};

// The accelerator table as a person types it (Ctrl combinations; the editing keys
// belong to the focused editor).
const Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_Z, 20111, "One Megahertz"},
    {Qt::CTRL | Qt::Key_W, 20110, "Wideband"},
    {Qt::CTRL | Qt::Key_P, 733, nullptr},
    {Qt::CTRL | Qt::Key_B, 20108, nullptr},
    {Qt::CTRL | Qt::Key_A, 20107, nullptr},
    {Qt::CTRL | Qt::Key_R, 20610, nullptr},
    {Qt::CTRL | Qt::Key_1, 20610, nullptr},
    {Qt::CTRL | Qt::Key_X, 20611, nullptr},
    {Qt::CTRL | Qt::Key_2, 20611, nullptr},
    {Qt::CTRL | Qt::Key_F, 20010, nullptr},
    {Qt::CTRL | Qt::Key_T, 20011, nullptr},
    {Qt::CTRL | Qt::Key_U, 20113, nullptr},
    {Qt::CTRL | Qt::Key_D, 20112, nullptr},
    {Qt::CTRL | Qt::Key_S, 20117, nullptr},
    {Qt::CTRL | Qt::Key_I, 20118, nullptr},
    {Qt::CTRL | Qt::Key_K, 20118, nullptr},
    {Qt::CTRL | Qt::Key_G, 20019, nullptr},
    {Qt::CTRL | Qt::Key_M, 20109, "Memories"},
};

}  // namespace

TEST(Accelerators, EveryKeyReachesItsCommandWhicheverChildIsInFront)
{
    FrameFixture f;
    // Log > Open reads this file, so it is written before the log child opens. The stream is a
    // temporary, so it is flushed and closed at the end of the statement.
    std::ofstream("RAVTUNE.LOG", std::ios::binary) << "1993-01-01     02:15\tUSB\t14200.00\t20 Metre Ham\tW1AW\r\n";
    usage::startOnScreen(f);
    f.frame->menu().action(101)->trigger();  // Memories > New List
    f.frame->menu().action(752)->trigger();  // Log > Open
    // The four children the loops put in front; the tuning window's title is read from the window
    // rather than fixed.
    const QString children[] = {QStringLiteral("Available Channels"), QStringLiteral("untitled"),
                                QStringLiteral("Log"), f.frame->tuningWindow()->windowTitle()};
    // Stays alive across both loops, so the dialog Ctrl+G opens is answered with Esc and press()
    // returns. Its count is checked at the end.
    usage::EscapeModals modals;

    for (const QString& title : children) {
        for (const Accelerator& a : kAccelerators) {
            // Looked up by title for every key, so a child that an earlier key replaced is still
            // found.
            QMdiSubWindow* child = usage::childTitled(*f.frame, title);
            ASSERT_NE(child, nullptr) << title.toStdString();
            // Windows left open by an earlier key are closed, so the key goes to the frame and not
            // to them.
            for (QWidget* w : usage::otherWindows(f.frame.get()))
                w->close();
            f.frame->activateWindow();
            f.frame->mdiArea()->setActiveSubWindow(child);
            ASSERT_EQ(f.frame->mdiArea()->activeSubWindow(), child) << title.toStdString();
            // Made after the child is activated, so only this key's command is counted. Exactly
            // one emission is expected, so a key handled twice also fails.
            QSignalSpy commands(&f.frame->menu(), &app::FrameMenu::commandTriggered);
            const QString what = title + QStringLiteral(" in front, ") + QKeySequence(a.key).toString();

            usage::press(*f.frame, a.key);

            EXPECT_EQ(commands.size(), 1) << what.toStdString();
            if (!commands.isEmpty()) {
                EXPECT_EQ(commands.front().front().toInt(), a.command) << what.toStdString();
            }
            // The title applies only to Ctrl+Z, Ctrl+W and Ctrl+M, and only with the tuning window
            // in front.
            if (a.tuningTitle && child->widget() == f.frame->tuningWindow()) {
                EXPECT_EQ(ui::findControl<QLabel>(f.frame->tuningWindow(), 125)->text().toStdString(), a.tuningTitle)
                    << what.toStdString();
            }
        }
    }
    // Ctrl+G is pressed once with each of the four children in front: 4 x 1 = 4 dialogs answered.
    EXPECT_EQ(modals.answered, 4) << "Ctrl+G opened the keyboard tuning dialog with each child in front";
}
