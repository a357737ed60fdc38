// "Set Hi Cut", "Set Lo Cut" and "Set Passband".
#include "windows/ui/passband_window.h"

#include "common/ui/commands.h"
#include "common/ui/control_id.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "radiolink/radio_model.h"

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::windows;
using ui::findControl;

namespace {
// Control id 502 is the window's scroll bar.
QScrollBar* slider(QWidget* w) { return findControl<QScrollBar>(w, 502); }
// Clicks the push button with the given id.
void click(QWidget* w, int id) { QTest::mouseClick(findControl<QPushButton>(w, id), Qt::LeftButton); }
}  // namespace

TEST(PassbandWindow, CaptionAndSliderPerKindAndModel)
{
    // Model 3 gets a range of 0 to 31 and every other listed model 0 to 20, whatever the kind. The
    // constructor's value, 7, must land on the slider unchanged.
    const struct {
        PassbandKind kind;
        int model;
        const char* caption;
        int maximum;
    } cases[] = {{PassbandKind::HiCut, 3, "Set Hi Cut", 31},   {PassbandKind::LoCut, 3, "Set Lo Cut", 31},
                 {PassbandKind::Passband, 3, "Set Passband", 31}, {PassbandKind::HiCut, 9, "Set Hi Cut", 20},
                 {PassbandKind::LoCut, 4, "Set Lo Cut", 20},   {PassbandKind::Passband, 0, "Set Passband", 20}};
    for (const auto& c : cases) {
        PassbandWindow w(c.kind, radiolink::radioModelFor(c.model), 7);
        EXPECT_EQ(w.windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(w.size(), QSize(380, 180));
        EXPECT_EQ(slider(&w)->minimum(), 0);
        EXPECT_EQ(slider(&w)->maximum(), c.maximum) << c.model;
        EXPECT_EQ(slider(&w)->singleStep(), 1);
        EXPECT_EQ(slider(&w)->pageStep(), 10);
        EXPECT_EQ(slider(&w)->value(), 7);
    }
    PassbandWindow w(PassbandKind::HiCut, radiolink::radioModelFor(3), 0);
    // Ids are looked up per control type, so 205 names both the "Wide" label and the "Set ON"
    // button.
    EXPECT_EQ(findControl<QLabel>(&w, 205)->text(), QStringLiteral("Wide"));
    EXPECT_EQ(findControl<QLabel>(&w, 136)->text(), QStringLiteral("Narrow"));
    EXPECT_EQ(findControl<QPushButton>(&w, 204)->text(), QStringLiteral("Preset"));
    EXPECT_EQ(findControl<QPushButton>(&w, 205)->text(), QStringLiteral("Set ON"));
    EXPECT_EQ(findControl<QPushButton>(&w, 106)->text(), QStringLiteral("Close"));
    EXPECT_EQ(findControl<QPushButton>(&w, 205)->geometry(), QRect(62, 92, 60, 40));
}

// Right moves toward "Narrow" as the right arrow does, Left toward "Wide".
TEST(PassbandWindow, ArrowKeysMoveTheSliderAsItsArrowsDo)
{
    PassbandWindow w(PassbandKind::Passband, radiolink::radioModelFor(9), 7);
    w.show();
    // Right raises the value by the single step of 1.
    QTest::keyClick(slider(&w), Qt::Key_Right);
    EXPECT_EQ(slider(&w)->value(), 8);
    QTest::keyClick(slider(&w), Qt::Key_Left);
    QTest::keyClick(slider(&w), Qt::Key_Left);
    EXPECT_EQ(slider(&w)->value(), 6);
    // A click four pixels inside the right end adds one step, so 6 becomes 7, as the Right key
    // does.
    QTest::mouseClick(slider(&w), Qt::LeftButton, {}, QPoint(slider(&w)->width() - 4, slider(&w)->height() / 2));
    EXPECT_EQ(slider(&w)->value(), 7);
}

TEST(PassbandWindow, PresetAndSetOnHandTheValueOverAndKeepTheWindowOpen)
{
    QPointer<PassbandWindow> w = new PassbandWindow(PassbandKind::LoCut, radiolink::radioModelFor(3), 0);
    w->show();
    // valueChosen is emitted for every choice with the value and a flag, false for Preset and true
    // for Set ON. The kind-specific signals follow the window's kind, so a Lo Cut window never
    // emits hiCutSet.
    QSignalSpy any(w.data(), &PassbandWindow::valueChosen);
    QSignalSpy preset(w.data(), &PassbandWindow::loCutPreset);
    QSignalSpy set(w.data(), &PassbandWindow::loCutSet);
    QSignalSpy otherKind(w.data(), &PassbandWindow::hiCutSet);
    slider(w)->setValue(7);
    click(w, 204);
    slider(w)->setValue(31);
    click(w, 205);
    slider(w)->setValue(12);
    QTest::keyClick(slider(w), Qt::Key_Enter);  // Enter acts as Set ON
    ASSERT_EQ(any.count(), 3);
    EXPECT_EQ(any.at(0), (QList<QVariant>{7, false}));
    EXPECT_EQ(any.at(1), (QList<QVariant>{31, true}));
    EXPECT_EQ(any.at(2), (QList<QVariant>{12, true}));
    ASSERT_EQ(preset.count(), 1);
    EXPECT_EQ(preset.at(0).at(0).toInt(), 7);
    ASSERT_EQ(set.count(), 2);
    EXPECT_EQ(set.at(1).at(0).toInt(), 12);
    EXPECT_EQ(otherKind.count(), 0);
    EXPECT_TRUE(w->isVisible());
    // The Ok command also sets, which gives a third loCutSet carrying the current value.
    EXPECT_TRUE(w->handleCommand(ui::cmd::Ok));
    EXPECT_EQ(set.count(), 3);
    delete w;
}

TEST(PassbandWindow, SignalsFollowTheKind)
{
    PassbandWindow hi(PassbandKind::HiCut, radiolink::radioModelFor(9), 3);
    QSignalSpy hiSet(&hi, &PassbandWindow::hiCutSet);
    QSignalSpy hiPreset(&hi, &PassbandWindow::hiCutPreset);
    // setOn and preset can be called directly, and a Hi Cut window sends one signal of each.
    hi.setOn();
    hi.preset();
    EXPECT_EQ(hiSet.count(), 1);
    EXPECT_EQ(hiPreset.count(), 1);

    // 20 is the top of model 9's range, and it is sent as it stands.
    PassbandWindow vbt(PassbandKind::Passband, radiolink::radioModelFor(9), 20);
    QSignalSpy vbtSet(&vbt, &PassbandWindow::passbandSet);
    QSignalSpy vbtPreset(&vbt, &PassbandWindow::passbandPreset);
    vbt.setOn();
    vbt.preset();
    ASSERT_EQ(vbtSet.count(), 1);
    EXPECT_EQ(vbtSet.at(0).at(0).toInt(), 20);
    EXPECT_EQ(vbtPreset.count(), 1);
}

TEST(PassbandWindow, CloseAndEscSendNothing)
{
    // how selects the way of closing: the Close button, Esc on the slider, or the Cancel command.
    for (int how = 0; how < 3; ++how) {
        QPointer<PassbandWindow> w = new PassbandWindow(PassbandKind::HiCut, radiolink::radioModelFor(3), 4);
        w->show();
        QSignalSpy any(w.data(), &PassbandWindow::valueChosen);
        slider(w)->setValue(9);
        if (how == 0)
            click(w, 106);
        else if (how == 1)
            QTest::keyClick(slider(w), Qt::Key_Escape);
        else
            EXPECT_TRUE(w->handleCommand(ui::cmd::Cancel));
        EXPECT_EQ(any.count(), 0) << how;
        // The window may be hidden or already deleted, so either a null pointer or an invisible
        // window passes.
        EXPECT_FALSE(w && w->isVisible()) << how;
    }
}
