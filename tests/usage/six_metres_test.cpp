// A TS-590S owner on 6 m, as a person drives the program: Ctrl+G 50125 tunes 50.125 MHz,
// the band scale is the 6 m band and a step on it stays there, Up and Down go on to 160 m
// and 10 m, and the wideband scale is the radio's own 30 kHz to 60 MHz.
#include "tests/usage/person.h"

#include "common/ui/control_id.h"
#include "radiosim/radio.h"
#include "tuning/ui/tuning_window.h"
#include "windows/ui/keyboard_tuning_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;
using Writes = std::vector<std::string>;

namespace {

std::string label(FrameFixture& f, int id)
{
    return ui::findControl<QLabel>(f.frame->tuningWindow(), id)->text().toStdString();
}

void click(FrameFixture& f, int id)
{
    auto* button = ui::findControl<QAbstractButton>(f.frame->tuningWindow(), id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
    f.settle();
}

// The frequency sets among the writes (the later radios' sets are followed by "ID;").
Writes frequencySets(const Writes& writes)
{
    Writes out;
    for (const std::string& w : writes)
        if (w.starts_with("FA") || w.starts_with("fa"))
            out.push_back(w);
    return out;
}

// Ctrl+G on the frame, the entry typed into the dialog once it is up, and OK clicked.
void keyboardTune(FrameFixture& f, const char* typed)
{
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&answer, typed] {
        auto* dialog = qobject_cast<windows::KeyboardTuningDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        QLineEdit* box = ui::findControl<QLineEdit>(dialog, 101);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QLatin1String(typed));
        QTest::mouseClick(ui::findControl<QPushButton>(dialog, 1), Qt::LeftButton);
        // A refused entry leaves the dialog open: Cancel then.
        if (dialog->isVisible())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    answer.start();
    usage::press(*f.frame, Qt::CTRL | Qt::Key_G);
    f.settle();
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return !answer.isActive(); }, 5000)) << "the keyboard tuning dialog came up";
    f.settle();
}

}  // namespace

TEST(SixMetres, KeyboardEntryBandScaleAndJumpsOnATS590S)
{
    FrameFixture f(radiosim::Options{.modelCode = 21});
    usage::startOnScreen(f);
    f.messages.clear();  // what the start said (no memory commands on this radio)
    f.sim->clearWrites();
    keyboardTune(f, "50125");
    for (const auto& m : f.messages)
        ADD_FAILURE() << "a message: " << m.text.toStdString();
    EXPECT_EQ(frequencySets(f.writes()), Writes{"FA00050125000;"});
    EXPECT_EQ(f.sim->radio().radio().state().vfoAHz, 50'125'000);

    // The band scale: the 6 m band, and one step to the right stays on it.
    click(f, 112);
    EXPECT_EQ(label(f, 125), "6 Metre Ham");
    EXPECT_EQ(label(f, 120), "50000");
    EXPECT_EQ(label(f, 121), "54000");
    auto* bar = ui::findControl<QScrollBar>(f.frame->tuningWindow(), 500);
    EXPECT_EQ(bar->minimum(), 50000);
    EXPECT_EQ(bar->maximum(), 54000);
    EXPECT_EQ(bar->value(), 50125);
    f.sim->clearWrites();
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    f.settle();
    EXPECT_EQ(frequencySets(f.writes()), Writes{"FA00050126000;"});
    EXPECT_EQ(f.sim->radio().radio().state().vfoAHz, 50'126'000);

    // Down goes to 10 m, Up from there back to 6 m, and Up from 6 m on to 160 m.
    f.sim->clearWrites();
    click(f, 114);
    click(f, 113);
    click(f, 113);
    EXPECT_EQ(frequencySets(f.writes()), (Writes{"FA00028000000;", "FA00050000000;", "FA00001800000;"}));
    EXPECT_EQ(label(f, 125), "160 Metre Ham");

    // The wideband scale is the radio's own.
    click(f, 110);
    EXPECT_EQ(label(f, 125), "Wideband");
    EXPECT_EQ(label(f, 120), "30");
    EXPECT_EQ(label(f, 121), "60 MHz");
}

TEST(SixMetres, TheFirstRadiosKeepTheirThirtyMegahertz)
{
    FrameFixture f(radiosim::Options{.modelCode = 9});
    usage::startOnScreen(f);
    f.messages.clear();  // what the start said
    f.sim->clearWrites();
    keyboardTune(f, "50125");
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].text.toStdString(), "Frequency or channel too high.");
    EXPECT_TRUE(frequencySets(f.writes()).empty());
    click(f, 110);
    EXPECT_EQ(label(f, 120), "100");
    EXPECT_EQ(label(f, 121), "30 MHz");
}
