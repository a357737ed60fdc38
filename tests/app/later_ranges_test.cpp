// The later radios' own ranges where a person meets them: the IT offset window's reach,
// band jumps and keyboard entry above 30 MHz; the five first radios as they were.
#include "tests/support/frame_fixture.h"

#include "common/ui/control_id.h"
#include "radiosim/radio.h"
#include "tuning/ui/tuning_window.h"
#include "windows/ui/it_offset_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

windows::ItOffsetWindow* openItOffset(FrameFixture& f)
{
    auto* button = ui::findControl<QAbstractButton>(f.frame->tuningWindow(), 119);
    EXPECT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    return f.frame->findChild<windows::ItOffsetWindow*>();
}

}  // namespace

TEST(LaterRanges, TheItOffsetWindowReachesTheRadiosOwnRitRange)
{
    struct Case {
        int model;
        int limitHz;
        std::string up;  // one step up as it goes on the wire
    };
    const Case cases[] = {
        {21, 9990, "RU;"},                    // TS-590S: 9.99 kHz, its commands as written
        {11, 2200, "RU;"},                    // TS-690S: 2.2 kHz as Hamlib has it
        {13, 1100, "RU;"},                    // TS-50S: 1.1 kHz
        {9, 1200, std::string("ru;")},        // TS-850S: as it has always been
    };
    for (const Case& c : cases) {
        FrameFixture f(radiosim::Options{.modelCode = c.model});
        f.frame->show();
        f.frame->setup();
        windows::ItOffsetWindow* w = openItOffset(f);
        ASSERT_NE(w, nullptr) << c.model;
        EXPECT_TRUE(w->isVisible());
        auto* slider = ui::findControl<QScrollBar>(w, 502);
        EXPECT_EQ(slider->maximum(), c.limitHz / 10) << c.model;
        EXPECT_EQ(slider->minimum(), -c.limitHz / 10) << c.model;
        EXPECT_EQ(ui::findControl<QLabel>(w, 205)->text().toStdString(), "-" + std::to_string(c.limitHz) + " Hz");
        EXPECT_EQ(ui::findControl<QLabel>(w, 136)->text().toStdString(), "+" + std::to_string(c.limitHz) + " Hz");
        // The far end, from the keyboard.
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_End);
        f.sim->clearWrites();
        QTest::mouseClick(ui::findControl<QPushButton>(w, 205), Qt::LeftButton);
        f.settle();
        const auto writes = f.writes();
        EXPECT_EQ(writes.size(), static_cast<std::size_t>(c.limitHz / 10)) << c.model;
        EXPECT_EQ(std::count(writes.begin(), writes.end(), c.up), c.limitHz / 10) << c.model;
        EXPECT_EQ(f.sim->radio().radio().state().offsetHz, c.limitHz) << c.model;
    }
}
