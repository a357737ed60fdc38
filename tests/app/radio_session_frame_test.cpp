// The whole program's exchanges as one session: what the window shows while the radio is
// followed, and nothing of a minimise between a memory load's writes and its read-back.
#include "tests/support/frame_fixture.h"

#include "common/commands.h"
#include "common/ui/control_id.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/memory_window.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

const std::string kProfile =
    "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\ncountry=USA\r\nrtty_freq=MARK\r\n";

// The three rows as a person reads them: name, mode, frequency of the left row, then the
// upper right (Rx in split) and the lower right (Tx).
std::vector<std::string> rows(tuning::ui::TuningWindow* w)
{
    std::vector<std::string> out;
    for (int id : {124, 123, 122, 128, 127, 126, 131, 130, 129})
        out.push_back(ui::findControl<QLabel>(w, id)->text().simplified().toStdString());
    return out;
}

void triggerMenu(app::MainFrame& frame, int command)
{
    for (QAction* a : frame.menuBar()->findChildren<QAction*>())
        if (a->property("ravtuneCommand").toInt() == command && a->isEnabled()) {
            a->trigger();
            return;
        }
    FAIL() << "no enabled menu item " << command;
}

}  // namespace

// Inline and with the radio's operations on their own thread, as the program runs them.
class RadioSessionWorker : public testing::TestWithParam<session::Execution> {};

TEST_P(RadioSessionWorker, SplitKeepsItsRowsThroughFollowReads)
{
    // The same steps with following on and off show the same rows at every stage.
    std::vector<std::vector<std::string>> seen[2];
    for (int follow : {1, 0}) {
        SCOPED_TRACE(follow);
        FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile + "follow radio=" + std::to_string(follow) + "\r\n",
                       {}, false, GetParam());
        f.writeBlankMemoryFile();
        f.frame->show();
        f.frame->setup();
        ASSERT_TRUE(f.settle());
        auto* tuning = f.frame->tuningWindow();
        ASSERT_NE(tuning, nullptr);
        QTest::keyClick(f.frame->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        triggerMenu(*f.frame, ui::cmd::Reset);
        ASSERT_TRUE(f.settle());
        auto& stages = seen[follow];
        stages.push_back(rows(tuning));
        QTest::mouseClick(ui::findControl<QAbstractButton>(tuning, 203), Qt::LeftButton);
        ASSERT_TRUE(f.settle());
        stages.push_back(rows(tuning));
        // What the timer does each second (nothing while following is off).
        for (int i = 0; i < 3; ++i) {
            f.frame->followTick();
            ASSERT_TRUE(f.settle());
        }
        stages.push_back(rows(tuning));
        EXPECT_EQ(ui::findControl<QLabel>(tuning, 139)->text(), QStringLiteral("Inactive Sources"));
        QTest::mouseClick(ui::findControl<QAbstractButton>(tuning, 203), Qt::LeftButton);
        ASSERT_TRUE(f.settle());
        f.frame->followTick();
        ASSERT_TRUE(f.settle());
        stages.push_back(rows(tuning));
        // Split off: each source once again, none unreadable.
        const std::vector<std::string>& after = stages.back();
        const std::vector<std::string> names{after[0], after[3], after[6]};
        EXPECT_EQ(std::count(names.begin(), names.end(), "VFO A") + std::count(names.begin(), names.end(), "vfo A"), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), "vfo B"), 1);
        EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("memory"); }), 1);
        EXPECT_EQ(std::count(after.begin(), after.end(), "ERR"), 0);
    }
    ASSERT_EQ(seen[0].size(), seen[1].size());
    for (std::size_t i = 0; i < seen[0].size(); ++i)
        EXPECT_EQ(seen[1][i], seen[0][i]) << "stage " << i;
}

INSTANTIATE_TEST_SUITE_P(Execution, RadioSessionWorker,
                         testing::Values(session::Execution::Inline, session::Execution::Worker),
                         [](const testing::TestParamInfo<session::Execution>& param) {
                             return param.param == session::Execution::Worker ? "Worker" : "Inline";
                         });

TEST(RadioSession, AMinimiseWaitsForTheWholeMemoryLoad)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
    f.writeBlankMemoryFile();
    f.frame->show();
    f.frame->setup();
    f.frame->memoryCommands()->newList();
    f.answer = QMessageBox::Yes;  // any question about the load
    f.sim->clearWrites();
    // A second into the load, the person minimises the frame.
    f.clock.at(f.clock.nowMs() + 1000, [&f] { f.frame->showMinimized(); });
    f.frame->routeCommand(ui::cmd::LoadRadio);
    QCoreApplication::processEvents();
    const std::vector<std::string> w = f.writes();
    const auto firstAi = std::find(w.begin(), w.end(), std::string("AI1;\0", 5));
    ASSERT_NE(firstAi, w.end()) << "the minimise ran after the load";
    const auto lastRead = std::find_if(w.rbegin(), w.rend(), [](const std::string& s) { return s.starts_with("mr"); });
    ASSERT_NE(lastRead, w.rend()) << "the load read the channels back";
    EXPECT_LT(std::distance(w.begin(), lastRead.base()), std::distance(w.begin(), firstAi))
        << "auto-information went on only after the read-back";
    // Nothing of the minimise (its status read) came between the writes and the read-back.
    const auto lastWrite = std::find_if(w.rbegin(), w.rend(), [](const std::string& s) { return s.starts_with("mw"); });
    const auto firstRead = std::find_if(lastWrite.base(), w.end(), [](const std::string& s) { return s.starts_with("mr"); });
    EXPECT_EQ(std::count(lastWrite.base(), firstRead, std::string("IF;\0", 4)), 1) << "only the load's own status read";
}

TEST(RadioSession, TheTitleSaysRavtuneAgainAfterARestore)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile);
    f.writeBlankMemoryFile();
    f.frame->show();
    f.frame->setup();
    f.frame->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_NE(f.frame->windowTitle(), QStringLiteral("Ravtune")) << "minimised, the title is the radio's frequency";
    f.frame->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Ravtune"));
}
