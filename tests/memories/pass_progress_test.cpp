#include "memories/ui/pass_progress.h"

#include <QApplication>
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
