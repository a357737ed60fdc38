// Every model of the table, started as a person starts the program against it: the
// tuning window has the model's caption, and Ctrl+B, Ctrl+A, the split key and the split
// button put that model's own commands on the wire.
#include "tests/usage/person.h"

#include "common/ui/control_id.h"
#include "radiolink/radio_model.h"
#include "radiosim/radio.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;
using Writes = std::vector<std::string>;

namespace {

struct FamilyCase {
    int code;             // as the stand-in answers "ID;"
    const char* caption;
    const char* vfoB;     // Ctrl+B
    const char* vfoA;     // Ctrl+A
    const char* splitOn;  // the split button from VFO A; nullptr: the model has no split
    const char* splitOff;
};

const FamilyCase kFamily[] = {
    {1, "TS-940S Tuning", "fn1;", "fn0;", "sp1;", "sp0;"},
    {3, "TS-940S Tuning", "fn1;", "fn0;", "sp1;", "sp0;"},
    {4, "TS-440S Tuning", "fn1;", "fn0;", "sp1;", "sp0;"},
    {6, "TS-140S Tuning", "fn1;", "fn0;", "sp1;", "sp0;"},
    {9, "TS-850S Tuning", "fn1;", "fn0;", "sp1;", "sp0;"},
    {10, "TS-450S Tuning", "FR1;", "FR0;", "FT1;", "FT0;"},
    {11, "TS-690S Tuning", "FR1;", "FR0;", "FT1;", "FT0;"},
    {13, "TS-50S Tuning", "FN1;", "FN0;", "SP1;", "SP0;"},
    {15, "TS-870S Tuning", "FR1;", "FR0;", "FT1;", "FT0;"},
    {8, "TS-950S Tuning", "FR1;", "FR0;", nullptr, nullptr},
    {12, "TS-950SDX Tuning", "FR1;", "FR0;", nullptr, nullptr},
    {17, "TS-570D Tuning", "FR1;", "FR0;", "FT1;", "FT0;"},
    {18, "TS-570S Tuning", "FR1;", "FR0;", "FT1;", "FT0;"},
    {19, "TS-2000 Tuning", "FR1;", "FR0;", "FT1;", "FT0;"},
    {20, "TS-480 Tuning", "FR1;", "FR0;", "FT1;", "FT0;"},
    {21, "TS-590S Tuning", "FR1;", "FR0;", "FT1;", "FT0;"},
    {23, "TS-590SG Tuning", "FR1;", "FR0;", "FT1;", "FT0;"},
    {99, "Default Tuning", "fn1;", "fn0;", "sp1;", "sp0;"},
};

// The split command as written: on the first five the text and one NUL; on the later
// radios the text as their reference writes it, then the "ID;" that checks it was taken.
Writes splitWrites(const char* text, const radiolink::RadioModel& m)
{
    if (m.manners.exactCommands)
        return {text, "ID;"};
    return {std::string(text) + '\0'};
}

}  // namespace

TEST(Family, EachModelsWindowSendsItsOwnSourceAndSplitCommands)
{
    for (const FamilyCase& c : kFamily) {
        SCOPED_TRACE(c.caption + std::string(" from ID") + std::to_string(c.code));
        FrameFixture f(radiosim::Options{.modelCode = c.code});
        f.writeBlankMemoryFile();
        usage::startOnScreen(f);
        tuning::ui::TuningWindow* window = f.frame->tuningWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), c.caption);
        EXPECT_TRUE(window->isVisible());
        QMdiSubWindow* child = usage::childTitled(*f.frame, window->windowTitle());
        ASSERT_NE(child, nullptr);
        f.frame->mdiArea()->setActiveSubWindow(child);
        QCoreApplication::processEvents();
        // The start-up probe's "ps1;" and bare ";" may be refused; from here on nothing is.
        const int refusedAtStart = f.sim->radio().radio().refusals();

        std::size_t from = f.writeCount();
        usage::press(*f.frame, Qt::CTRL | Qt::Key_B);
        EXPECT_EQ(f.writesFrom(from), Writes{c.vfoB});
        from = f.writeCount();
        usage::press(*f.frame, Qt::CTRL | Qt::Key_A);
        EXPECT_EQ(f.writesFrom(from), Writes{c.vfoA});

        auto* split = ui::findControl<QAbstractButton>(window, 203);
        const radiolink::RadioModel& m = radiolink::radioModelFor(c.code);
        if (!c.splitOn) {
            EXPECT_FALSE(m.controls.split);
            from = f.writeCount();
            usage::press(*f.frame, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
            EXPECT_EQ(f.writesFrom(from), Writes{}) << "the split key on a radio without split";
            continue;
        }
        ASSERT_NE(split, nullptr);
        ASSERT_TRUE(split->isVisible());
        // The key its picture underlines, then a click.
        from = f.writeCount();
        usage::press(*f.frame, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        EXPECT_EQ(f.writesFrom(from), splitWrites(c.splitOn, m));
        EXPECT_EQ(f.sim->radio().radio().state().split, true);
        from = f.writeCount();
        QTest::mouseClick(split, Qt::LeftButton);
        EXPECT_EQ(f.writesFrom(from), splitWrites(c.splitOff, m));
        EXPECT_EQ(f.sim->radio().radio().state().split, false);
        EXPECT_EQ(f.sim->radio().radio().refusals(), refusedAtStart) << f.sim->radio().radio().lastRefused();
    }
}
