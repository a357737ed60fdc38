#include "memories/ui/pass_progress.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

using ravtune::memories::PassProgressBox;

TEST(PassProgressBox, ShowsTheChannelAndTheWaitCursorForItsLifetime)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        PassProgressBox box(nullptr, QStringLiteral("Reading radio memories"));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_TRUE(box.widget()->isVisible());
        box.show(25, 100, QStringLiteral("25"));
        EXPECT_EQ(box.widget()->findChild<QLabel*>()->text(), QStringLiteral("Reading radio memories: channel 25"));
        EXPECT_EQ(box.widget()->findChild<QProgressBar*>()->value(), 25);
        EXPECT_EQ(box.widget()->findChild<QProgressBar*>()->maximum(), 100);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// On an X display (its own test entry runs this under Xvfb): the box is on the display
// before the pass's first exchange, and what the X server shows of it follows each
// channel, although the pass dispatches no user input to the program.
TEST(PassProgressOnDisplay, TheBoxIsDrawnAndFollowsTheChannel)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display: test memory_pass_progress_on_x";
    PassProgressBox box(nullptr, QStringLiteral("Reading radio memories"));
    for (int channel : {0, 25, 99}) {
        box.show(channel, 100, QString::number(channel));
        const QImage shown =
            box.widget()->screen()->grabWindow(box.widget()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage painted = box.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), painted.size());
        EXPECT_TRUE(shown == painted) << "channel " << channel << ": the display does not show the box";
    }
}
