// The mode buttons show the radio's mode: whatever set it (a click, the sub-band scale,
// a service band), the checked button is the tuned row's mode.
#include "tests/usage/person.h"

#include "app/frame_menu.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "radiosim/radio.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

struct ModeButton {
    int id;
    const char* shows;  // the row's mode text when this button is the radio's mode
};
const ModeButton kModeButtons[] = {{601, "LSB"}, {602, "USB"}, {603, "AM"}, {604, "FM"},
                                   {605, "FSK"}, {606, "CW"}};

// The mode buttons checked now, by the row text each stands for.
std::vector<std::string> checkedModes(const tuning::ui::TuningWindow& window)
{
    std::vector<std::string> out;
    for (const ModeButton& m : kModeButtons)
        if (auto* b = ui::findControl<QAbstractButton>(&window, m.id); b && b->isChecked())
            out.push_back(m.shows);
    return out;
}

std::string rowMode(const tuning::ui::TuningWindow& window)
{
    return ui::findControl<QLabel>(&window, 123)->text().toStdString();
}

}  // namespace

TEST(ModeButtons, TheCheckedButtonIsTheRadiosModeWhateverSetIt)
{
    FrameFixture f;
    usage::startOnScreen(f);
    tuning::ui::TuningWindow* tuning = f.frame->tuningWindow();
    ASSERT_NE(tuning, nullptr);
    f.frame->mdiArea()->setActiveSubWindow(usage::childTitled(*f.frame, tuning->windowTitle()));
    ASSERT_EQ(rowMode(*tuning), "USB");
    EXPECT_EQ(checkedModes(*tuning), std::vector<std::string>{"USB"}) << "after the start-up read";

    // Sub-band tuning on 20 m: the scale sets the sub-band's mode after the click's.
    usage::press(*f.frame, Qt::CTRL | Qt::Key_S);
    f.sim->clearWrites();
    QTest::mouseClick(ui::findControl<QAbstractButton>(tuning, 606), Qt::LeftButton);
    EXPECT_EQ(f.writes(), (std::vector<std::string>{std::string("md3;\0", 5), std::string("md2;\0", 5)}));
    EXPECT_EQ(f.sim->radio().radio().state().mode, '2') << "the radio stays in USB";
    EXPECT_EQ(rowMode(*tuning), "USB");
    EXPECT_EQ(checkedModes(*tuning), std::vector<std::string>{"USB"}) << "the button follows the sub-band's mode";

    // A service band's mode.
    f.frame->menu().action(ui::cmd::ServiceBroadcast)->trigger();
    EXPECT_EQ(rowMode(*tuning), "AM");
    EXPECT_EQ(checkedModes(*tuning), std::vector<std::string>{"AM"});

    // Tuning by key keeps the mode, and so the button.
    usage::press(*f.frame, Qt::CTRL | Qt::Key_W);
    QTest::keyClick(ui::findControl<QWidget>(tuning, 500), Qt::Key_Right);
    EXPECT_EQ(checkedModes(*tuning), std::vector<std::string>{rowMode(*tuning)});

    // A plain click checks what it set.
    QTest::mouseClick(ui::findControl<QAbstractButton>(tuning, 601), Qt::LeftButton);
    EXPECT_EQ(rowMode(*tuning), "LSB");
    EXPECT_EQ(checkedModes(*tuning), std::vector<std::string>{"LSB"});
}
