/*
 * Drives the tuning window offscreen on the in-process radio. The tests check what each model's
 * window builds, which commands reach the radio as clicks, keys and hot-key commands arrive, and
 * what the panel then shows. WindowRig owns the session, window, user bands and recorded menus.
 * show() lets the window's first poll run and then clears the traffic, so writes() holds only what
 * a test does afterwards. A test that changes the simulated radio builds the rig unshown, makes
 * its changes, then calls show() so the first poll reads them.
 */
#include "tuning_rig.h"
#include "session/radio_session.h"

#include "common/commands.h"
#include "common/ui/control_id.h"
#include "common/ui/stop_dialog.h"
#include "tuning/ui/bitmap_button.h"
#include "tuning/ui/tuning_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "radiolink/radio_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace ravtune::tuning::test {
namespace {

using ravtune::ui::findControl;
using ui::TuningWindow;
using Writes = std::vector<std::string>;

// A tuning window on the stand-in radio, set up (full status poll) and shown offscreen.
struct WindowRig : SimRadio {
    // The link is given the model before the session and window are built on it.
    explicit WindowRig(int model, int rtty = 0, bool showNow = true) : SimRadio(model)
    {
        link->setModel(radiolink::radioModelFor(model));  // as the start-up's identification does
        session = std::make_unique<ravtune::session::RadioSession>(*link);
        window = std::make_unique<TuningWindow>(*session, radiolink::radioModelFor(model), "USA", rtty, userBands, &menus);
        // Boxes the window would show are recorded as caption and text in messages instead, so a
        // test can check them.
        window->setMessageFunction([this](QWidget*, const QString& caption, const QString& text) {
            messages.push_back({caption.toStdString(), text.toStdString()});
        });
        // With showNow false a test can set the simulated radio's state before the window's first
        // poll reads it.
        if (showNow)
            show();
    }
    void show()
    {
        // Showing the window is what starts its traffic. Nothing is written before this.
        window->show();
        // Events are processed so the work started by show runs now; clear() then drops its
        // writes.
        QApplication::processEvents();
        clear();
    }
    QString text(int id) const
    {
        // Labels are tried first, then any button. "(missing)" makes an absent control fail the
        // comparison instead of dereferencing null.
        if (auto* l = findControl<QLabel>(window.get(), id))
            return l->text();
        if (auto* b = findControl<QAbstractButton>(window.get(), id))
            return b->text();
        return QStringLiteral("(missing)");
    }
    template <class T = QWidget>
    T* at(int id) const
    {
        // Returns null when no control of type T has this id. Tests assert on that before using
        // it.
        return findControl<T>(window.get(), id);
    }
    // Control 500 is the main tuning scroll bar.
    QScrollBar* mainBar() const { return at<QScrollBar>(500); }

    bands::UserBands userBands;
    RecordingMenus menus;
    // Filled by the message function set in the constructor, in the order the boxes would appear.
    std::vector<Notice> messages;
    std::unique_ptr<ravtune::session::RadioSession> session;
    std::unique_ptr<TuningWindow> window;
};

TEST(TuningWindowConstruction, VariantsCaptionsAndSize)
{
    struct Case {
        int model;
        const char* caption;
        ui::Variant variant;
    };
    const Case cases[] = {{5, "R-5000 Tuning", ui::Variant::R5000},   {3, "TS-940S Tuning", ui::Variant::TS940S},
                          {6, "TS-140S Tuning", ui::Variant::TS140S}, {4, "TS-440S Tuning", ui::Variant::Common},
                          {9, "TS-850S Tuning", ui::Variant::Common}, {0, "Default Tuning", ui::Variant::Common},
                          {99, "Default Tuning", ui::Variant::Common}, {19, "TS-2000 Tuning", ui::Variant::Common},
                          {1, "TS-940S Tuning", ui::Variant::TS940S}};
    // The window is never shown here, so the writes checked at the end are those of construction
    // alone.
    for (const Case& c : cases) {
        WindowRig rig(c.model, 0, false);
        EXPECT_EQ(rig.window->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(rig.window->variant(), c.variant);
        // Every layout, including the fallback for unknown codes 0 and 99, has the same 650 by 390
        // size.
        EXPECT_EQ(rig.window->size(), QSize(650, 390));
        EXPECT_TRUE(rig.writes().empty()) << "nothing is sent before the window is shown";
    }
}

// What a person reads on a control: a label's or button's text, a group's title, the
// name of a bitmap button's picture.
QString caption(QWidget* w)
{
    // The bitmap button is tried before the general button cast, so it reports its picture name
    // rather than any text.
    if (auto* b = qobject_cast<ui::BitmapButton*>(w))
        return b->bitmapName();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    // A scroll bar or other control has no caption, giving an empty string.
    return {};
}

// A control where a person finds it on the model's window: its place in the client area
// and its caption (none to check for a scroll bar).
struct Seen {
    int id;
    // The place is in the window's coordinates, not the parent group's.
    QRect place;
    // A null caption means the control's text is not checked.
    const char* caption;
};

TEST(TuningWindowConstruction, ControlsAtTheirPlacesWithTheirCaptions)
{
    // Bitmap buttons are two pixels wider and higher than their pictures.
    const std::pair<int, std::vector<Seen>> models[] = {
        {5,
         {{107, {62, 3, 60, 40}, "VFOABN"},
          {109, {124, 3, 60, 40}, "MEMBN"},
          {108, {186, 3, 60, 40}, "VFOBBN"},
          {118, {554, 302, 68, 46}, "TIBN"},
          {261, {442, 324, 54, 18}, "Pwr"},
          {610, {420, 288, 70, 20}, "   Ant"},
          {136, {408, 307, 26, 20}, " &1"},
          {137, {498, 307, 26, 20}, " &2"},
          {509, {20, 218, 370, 74}, "Change Mode:"},
          {204, {20, 308, 120, 24}, "Copy to vfo A"}}},
        {3,
         {{107, {27, 3, 60, 40}, "VFOABN"},
          {203, {213, 3, 60, 40}, "splitBN"},
          {509, {20, 218, 190, 80}, "Change Mode:"},
          {604, {30, 267, 45, 20}, "FM"},
          {606, {150, 267, 46, 20}, "CW"},
          {144, {240, 221, 116, 20}, "Passband:"},
          {268, {240, 245, 74, 18}, "Hi Cut"},
          {222, {324, 308, 56, 24}, "&V set"},
          {143, {20, 310, 90, 20}, "Copy to:"},
          {204, {90, 308, 50, 24}, "vfo A"},
          {115, {196, 308, 50, 24}, "MEM"},
          {119, {438, 308, 56, 24}, "&I set"},
          {610, {416, 288, 20, 20}, ""},
          {136, {408, 307, 26, 20}, "&RIT"},
          {137, {498, 307, 26, 20}, "&XIT"}}},
        {6,
         {{509, {20, 218, 370, 80}, "Change Mode:"},
          {606, {318, 247, 46, 20}, "CW"},
          {617, {318, 267, 65, 20}, "CWN"},
          {136, {408, 307, 26, 20}, "&RIT"},
          {137, {498, 307, 26, 20}, ""}}},
        {9,
         {{108, {89, 3, 60, 40}, "VFOBBN"},
          {113, {590, 268, 30, 24}, "UPBN"},
          {118, {554, 302, 68, 46}, "TXBN"},
          {139, {20, 50, 154, 20}, "Active Source"},
          {125, {167, 116, 186, 20}, "Wideband"},
          {111, {554, 166, 66, 26}, "1 MH&z"},
          {500, {20, 176, 500, 40}, nullptr},
          {133, {396, 266, 60, 20}, "     0      ^"},
          {509, {20, 218, 370, 74}, "Change Mode:"},
          {604, {205, 247, 45, 20}, "FM"},
          {205, {150, 308, 120, 24}, "Copy to vfo B"}}},
    };
    // Each model gets a fresh, unshown rig. isVisibleTo still reports what showing would make
    // visible.
    for (const auto& [model, controls] : models) {
        WindowRig rig(model, 0, false);
        for (const Seen& c : controls) {
            SCOPED_TRACE(testing::Message() << "model " << model << " control " << c.id);
            QWidget* w = rig.at(c.id);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisibleTo(rig.window.get()));
            // Mapping the control's origin into the window makes nested groups count toward the
            // place.
            EXPECT_EQ(QRect(w->mapTo(rig.window.get(), QPoint(0, 0)), w->size()), c.place);
            if (c.caption) {
                EXPECT_EQ(caption(w), QString::fromLatin1(c.caption));
            }
        }
    }
}

// Controls only some models have are seen only on those; the others show everywhere.
TEST(TuningWindowConstruction, ModelOnlyControlsOnlyWhereTheyBelong)
{
    // Each control id is paired with the set of models whose window shows it. 507 and 510 have an
    // empty set, so they are shown on none of the six models.
    const std::pair<int, std::set<int>> only[] = {
        {203, {3, 6, 4, 9, 0}}, {119, {3, 6, 4, 9, 0}}, {611, {5, 3, 4, 9, 0}},
        {261, {5}}, {617, {6}}, {144, {3}}, {268, {3}}, {220, {3}}, {269, {3}}, {221, {3}},
        {270, {3}}, {222, {3}}, {143, {3}}, {507, {}}, {510, {}},
    };
    for (int model : {5, 3, 6, 4, 9, 0}) {
        WindowRig rig(model, 0, false);
        for (const auto& [id, models] : only) {
            const QWidget* w = rig.at(id);
            // A control that does not exist counts as not visible, so either absence or hiding
            // passes for the models outside the set.
            EXPECT_EQ(w && w->isVisibleTo(rig.window.get()), models.count(model) == 1)
                << "model " << model << " control " << id;
        }
        // The first switch picks one of two antennas on the receiver and is a check box elsewhere.
        if (model == 5) {
            EXPECT_NE(rig.at<QRadioButton>(610), nullptr);
        } else {
            EXPECT_NE(rig.at<QCheckBox>(610), nullptr) << model;
        }
    }
}

// What the poll at setup found is on screen: the rows, the tunable source, the scale.
TEST(TuningWindowPoll, SetupFromVfoBShowsTheRows)
{
    WindowRig rig(4, 0, false);
    // Function 1 with channel 7 set before the poll puts VFO B in the active row. VFO A and memory
    // 07 are in the other rows.
    rig.radio().function = 1;
    rig.radio().channel = 7;
    rig.show();
    EXPECT_EQ(rig.text(124), QStringLiteral("VFO B"));
    EXPECT_EQ(rig.text(123), QStringLiteral("USB"));
    EXPECT_EQ(rig.text(122), QStringLiteral("    7.05000"));
    EXPECT_EQ(rig.text(128), QStringLiteral("vfo A"));
    EXPECT_EQ(rig.text(131), QStringLiteral("memory 07"));
    EXPECT_TRUE(rig.at<QRadioButton>(607)->isChecked());
    // The bar is in kHz here, so 7.05000 MHz reads as 7050.
    EXPECT_EQ(rig.mainBar()->value(), 7050);
    EXPECT_EQ(rig.text(147), QStringLiteral("1 / 10"));
}

// An empty memory channel reads back mode "0": its row shows no mode, not "ERR".
TEST(TuningWindowPoll, EmptyMemoryChannelShowsABlankMode)
{
    WindowRig rig(4, 0, false);
    rig.radio().function = 2;
    rig.radio().channel = 3;
    rig.show();
    EXPECT_EQ(rig.text(124), QStringLiteral("MEMORY 03"));
    // Mode "0" from the empty channel leaves the mode label blank.
    EXPECT_EQ(rig.text(123), QString());
    EXPECT_EQ(rig.text(122), QStringLiteral("    0.00000"));
}

// A radio that chooses its VFO with "FR" is read the same way, with its own command.
TEST(TuningWindowPoll, SetupOnARadioWithFrReadsEachSourceWithFr)
{
    WindowRig rig(19, 0, false);  // TS-2000: three-digit channels
    rig.radio().function = 1;
    rig.radio().channel = 7;
    rig.window->show();
    QApplication::processEvents();
    // Upper case and no padding, as the radio's reference writes them.
    EXPECT_EQ(rig.writes(), (Writes{"IF;", "FR0;", "IF;", "FR2;", "IF;", "FR1;"}));
    EXPECT_EQ(rig.text(124), QStringLiteral("VFO B"));
    EXPECT_EQ(rig.text(128), QStringLiteral("vfo A"));
    EXPECT_EQ(rig.text(131), QStringLiteral("memory 07"));
    // No command in that sequence was refused by the simulated radio.
    EXPECT_EQ(rig.sim->radio().radio().refusals(), 0);
}

// Reading the other sources with "FR" would end a split the radio was in: it is put back.
TEST(TuningWindowPoll, ReadingTheSourcesKeepsARadioWithFrSplit)
{
    WindowRig rig(21, 0, false);  // TS-590S
    rig.radio().split = true;
    rig.radio().transmitFunction = 1;
    rig.window->show();
    QApplication::processEvents();
    // The reads leave the radio on FR0. The trailing FT1 sets the transmit side back to function
    // 1, which keeps the split the asserts check.
    EXPECT_EQ(rig.writes(), (Writes{"IF;", "FR1;", "IF;", "FR2;", "IF;", "FR0;", "FT1;"}));
    EXPECT_TRUE(rig.radio().split);
    EXPECT_EQ(rig.radio().function, 0);
    EXPECT_EQ(rig.radio().transmitFunction, 1);
}

TEST(TuningWindowPoll, TS940SMemoryScale)
{
    WindowRig rig(3, 0, false);
    rig.radio().function = 2;
    rig.radio().channel = 25;
    rig.show();
    // A memory source on model 3 turns the bar into channels 0..39, with 19 on the middle label.
    EXPECT_EQ(rig.mainBar()->minimum(), 0);
    EXPECT_EQ(rig.mainBar()->maximum(), 39);
    EXPECT_EQ(rig.mainBar()->value(), 25);
    EXPECT_EQ(rig.text(120), QStringLiteral("0"));
    EXPECT_EQ(rig.text(142), QStringLiteral("19"));
    EXPECT_EQ(rig.text(121), QStringLiteral("39"));
    EXPECT_EQ(rig.text(125), QStringLiteral("Memories"));
    // The kind and jump buttons do nothing on a channel scale, so each is disabled.
    for (int id : {113, 114, 110, 111, 112, 117})
        EXPECT_FALSE(rig.at(id)->isEnabled()) << id;
}

TEST(TuningWindowPoll, R5000AntennaAndPower)
{
    WindowRig rig(5, 0, false);
    rig.radio().antenna = 2;
    rig.radio().power = true;
    rig.show();
    // Antenna 2 on the radio leaves the first radio button clear and checks the second.
    EXPECT_FALSE(rig.at<QRadioButton>(610)->isChecked());
    EXPECT_TRUE(rig.at<QRadioButton>(611)->isChecked());
    EXPECT_TRUE(rig.at<QCheckBox>(261)->isChecked());
}

TEST(TuningWindowTuning, KeyStepTunesOnceOnKeyRelease)
{
    WindowRig rig(4);
    rig.radio().vfoAHz = 14'085'000;
    // The radio was changed after the first poll, so the controller is reset to pick up 14085 kHz
    // before the key.
    rig.window->operate([](TuningController& c) { c.reset(); });
    rig.clear();
    QScrollBar* bar = rig.mainBar();
    ASSERT_EQ(bar->value(), 14085);
    QTest::keyPress(bar, Qt::Key_Right);
    // Holding the key moves the bar without writing.
    EXPECT_TRUE(rig.writes().empty()) << "the movement only arms";
    QTest::keyRelease(bar, Qt::Key_Right);
    // The release writes one step up, 14085 to 14086 kHz.
    EXPECT_EQ(rig.writes(), (Writes{"fa00014086000;"}));
    EXPECT_EQ(rig.text(122), QStringLiteral("   14.08600"));
    EXPECT_EQ(bar->value(), 14086);
}

TEST(TuningWindowTuning, ArrowClickTunesOneStepOnRelease)
{
    WindowRig rig(4);
    QScrollBar* bar = rig.mainBar();
    // Four pixels in from the right end lands on the right arrow.
    const QPoint rightArrow(bar->width() - 4, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, rightArrow);
    EXPECT_TRUE(rig.writes().empty());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, rightArrow);
    // The first poll read 14200 kHz, and one arrow step gives 14201.
    EXPECT_EQ(rig.writes(), (Writes{"fa00014201000;"}));
    rig.clear();
    // Sixty pixels in from the right end hits the shaft past the thumb, which pages instead of
    // stepping.
    const QPoint shaftRight(bar->width() - 60, bar->height() / 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, shaftRight);
    EXPECT_EQ(rig.writes(), (Writes{"fa00014211000;"})) << "a page is ten positions";
}

TEST(TuningWindowTuning, ThumbDragSendsNothingUntilReleased)
{
    WindowRig rig(4);
    QScrollBar* bar = rig.mainBar();
    // Holding the slider down stands in for a thumb drag. Moving it to 14300 must not tune.
    bar->setSliderDown(true);
    bar->setSliderPosition(14300);
    EXPECT_TRUE(rig.writes().empty());
    bar->setSliderDown(false);  // the thumb is dropped
    // The release after the drop is what writes the new position.
    QTest::mouseRelease(bar, Qt::LeftButton);
    EXPECT_EQ(rig.writes(), (Writes{"fa00014300000;"}));
}

TEST(TuningWindowTuning, FineBarStep)
{
    WindowRig rig(4, 0, false);
    rig.radio().vfoAHz = 7'050'990;
    rig.show();
    auto* fine = rig.at<QScrollBar>(501);
    // The last three digits "990" give a fine position of 99.
    EXPECT_EQ(fine->value(), 99);
    fine->triggerAction(QAbstractSlider::SliderPageStepSub);
    // A page is ten fine positions. 99 becomes 89, written as "890".
    EXPECT_EQ(rig.writes(), (Writes{"fa00007050890;"}));
}

// The radio reads FSK ('6') back less the RTTY offset, so what is sent for '6' carries the
// offset; reversed FSK ('9') is read as it is, so nothing is added for it.
TEST(TuningWindowTuning, RttyOffsetIsAddedBackForFskAloneNotReversedFsk)
{
    struct Case {
        char mode;
        // For '6' the display shows 14087110 less the 2110 offset, 14085000.
        std::int64_t radioHz;  // what the radio reports: the display shows 14.08500 in both
        const char* copyToB;
        const char* keyStep;
        const char* typed;  // 14080000 typed in the keyboard tuning dialog
    };
    const Case cases[] = {
        {'6', 14'087'110, "fb00014087110;", "fa00014088110;", "fa00014082110;"},
        {'9', 14'085'000, "fb00014085000;", "fa00014086000;", "fa00014080000;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        WindowRig rig(9, 2110, false);
        rig.radio().mode = c.mode;
        rig.radio().vfoAHz = c.radioHz;
        rig.show();
        ASSERT_EQ(rig.text(122), QStringLiteral("   14.08500"));

        // Copying sends what the radio reported, unchanged, for either mode.
        QTest::mouseClick(rig.at(205), Qt::LeftButton);  // Copy to vfo B
        ASSERT_FALSE(rig.writes().empty());
        EXPECT_EQ(rig.writes()[0], c.copyToB);
        EXPECT_EQ(rig.radio().vfoBHz, c.radioHz) << "vfo B lands where vfo A is";

        rig.clear();
        QTest::keyClick(rig.mainBar(), Qt::Key_Right);
        // The key step adds 2110 for '6' only: 14086000 becomes 14088110.
        EXPECT_EQ(rig.writes(), (Writes{c.keyStep}));
        EXPECT_EQ(rig.text(122), QStringLiteral("   14.08600"));

        rig.clear();
        // The typed 14080000 gets the same treatment, 14082110 for '6' and 14080000 for '9'.
        rig.window->keyboardTune(14'080'000, 2110);
        EXPECT_EQ(rig.writes(), (Writes{c.typed}));
        // Activation polls the radio. Both modes then display 14.08000, which shows the offset was
        // handled correctly each way.
        rig.window->activationChanged(true);  // the radio's own reading
        EXPECT_EQ(rig.text(122), QStringLiteral("   14.08000"));
    }
}

TEST(TuningWindowTuning, ModeButtonsSendOnlyChanges)
{
    WindowRig rig(4);
    // 602 matches the radio's mode, so clicking it writes nothing.
    QTest::mouseClick(rig.at(602), Qt::LeftButton);  // USB, as the radio is
    EXPECT_TRUE(rig.writes().empty());
    QTest::mouseClick(rig.at(606), Qt::LeftButton);
    // bytes pads "md3;" with a NUL to five bytes, the length this write has on the wire.
    EXPECT_EQ(rig.writes(), (Writes{bytes("md3;", 5)}));
    EXPECT_TRUE(rig.at<QRadioButton>(606)->isChecked());
    QTest::mouseClick(rig.at(606), Qt::LeftButton);
    EXPECT_EQ(rig.writes(), (Writes{bytes("md3;", 5)})) << "the checked button again sends nothing";
    EXPECT_EQ(rig.text(123), QStringLiteral("CW"));
}

TEST(TuningWindowTuning, KindButtonsAndHotKeys)
{
    WindowRig rig(4);
    // The kind buttons and hot keys only change the bar's scale, so none of them writes to the
    // radio.
    QTest::mouseClick(rig.at(111), Qt::LeftButton);
    EXPECT_EQ(rig.text(125), QStringLiteral("One Megahertz"));
    // Band picks the amateur band that holds the current frequency, 14 MHz here.
    EXPECT_TRUE(rig.window->handleCommand(ravtune::ui::cmd::Band));
    EXPECT_EQ(rig.text(125), QStringLiteral("20 Metre Ham"));
    EXPECT_TRUE(rig.window->handleCommand(ravtune::ui::cmd::Wide));
    EXPECT_EQ(rig.text(125), QStringLiteral("Wideband"));
    EXPECT_TRUE(rig.writes().empty());
    // handleCommand returns false for a command the window does not handle.
    EXPECT_FALSE(rig.window->handleCommand(ravtune::ui::cmd::LogEnter)) << "not the window's command";
}

TEST(TuningWindowTuning, JumpButtonsAndServiceMenu)
{
    WindowRig rig(4);
    rig.window->handleCommand(ravtune::ui::cmd::Band);
    // In band kind, 113 jumps to the start of the next band up, 18068 kHz, and 114 jumps back to
    // 14000.
    QTest::mouseClick(rig.at(113), Qt::LeftButton);
    EXPECT_EQ(rig.writes(), (Writes{"fa00018068000;"}));
    EXPECT_EQ(rig.text(125), QStringLiteral("17 Metre Ham"));
    rig.clear();
    QTest::mouseClick(rig.at(114), Qt::LeftButton);
    EXPECT_EQ(rig.writes(), (Writes{"fa00014000000;"}));
    rig.clear();
    // The service command jumps to a broadcast band and then moves focus to the main bar.
    EXPECT_TRUE(rig.window->handleCommand(ravtune::ui::cmd::ServiceBroadcast));
    ASSERT_FALSE(rig.writes().empty());
    EXPECT_NE(rig.writes()[0], "fa00014000000;") << "the next broadcast band";
    EXPECT_EQ(rig.window->focusWidget(), rig.mainBar());
}

TEST(TuningWindowTuning, FocusHotKeys)
{
    WindowRig rig(4);
    // Each focus hot key returns true and puts the focus on its bar.
    EXPECT_TRUE(rig.window->handleCommand(ravtune::ui::cmd::FocusFine));
    EXPECT_EQ(rig.window->focusWidget(), rig.at(501));
    EXPECT_TRUE(rig.window->handleCommand(ravtune::ui::cmd::FocusTunable));
    EXPECT_EQ(rig.window->focusWidget(), rig.at(500));
}

TEST(TuningWindowSources, ClickAndHotKeySelect)
{
    WindowRig rig(4);
    // Choosing a source writes fn with the source's digit. The rows swap at once.
    QTest::mouseClick(rig.at(108), Qt::LeftButton);
    EXPECT_EQ(rig.writes(), (Writes{"fn1;"}));
    EXPECT_EQ(rig.text(124), QStringLiteral("VFO B"));
    EXPECT_EQ(rig.text(128), QStringLiteral("vfo A"));
    rig.clear();
    rig.window->handleCommand(ravtune::ui::cmd::SelectVfoA);
    EXPECT_EQ(rig.writes(), (Writes{"fn0;"}));
    EXPECT_EQ(rig.text(124), QStringLiteral("VFO A"));
}

TEST(TuningWindowSources, SplitOnAndOffInTheControls)
{
    WindowRig rig(9);
    QTest::mouseClick(rig.at(203), Qt::LeftButton);
    // The split write is padded to five bytes like the mode write.
    EXPECT_EQ(rig.writes(), (Writes{bytes("sp1;", 5)}));
    // While split is on, the source buttons are disabled. The group captions switch to "Inactive
    // Sources" and "Active Sources", and the Rx and Tx labels appear.
    for (int id : {107, 108, 109})
        EXPECT_FALSE(rig.at(id)->isEnabled());
    EXPECT_EQ(rig.text(139), QStringLiteral("Inactive Sources"));
    EXPECT_EQ(rig.text(140), QStringLiteral("Active Sources"));
    EXPECT_EQ(rig.text(608), QStringLiteral("Rx"));
    EXPECT_EQ(rig.text(609), QStringLiteral("Tx"));
    EXPECT_TRUE(rig.at<QRadioButton>(608)->isChecked());
    // The rows the radio works from are white.
    EXPECT_EQ(rig.at(128)->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(rig.at(128)->autoFillBackground());
    EXPECT_FALSE(rig.at(124)->autoFillBackground());

    rig.clear();
    QTest::mouseClick(rig.at(203), Qt::LeftButton);
    EXPECT_EQ(rig.writes(), (Writes{bytes("sp0;", 5)}));
    for (int id : {107, 108, 109})
        EXPECT_TRUE(rig.at(id)->isEnabled());
    // Turning split off clears the Rx label and gives the white fill back to the active row.
    EXPECT_EQ(rig.text(608), QString());
    EXPECT_TRUE(rig.at(124)->autoFillBackground());
    EXPECT_EQ(rig.at(124)->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(rig.at(128)->autoFillBackground());
}

TEST(TuningWindowSources, SplitRefusalShowsUnavailable)
{
    WindowRig rig(4, 0, false);
    rig.radio().function = 2;
    rig.radio().channel = 12;
    rig.show();
    QTest::mouseClick(rig.at(203), Qt::LeftButton);
    // On a memory channel outside 90-99 the window refuses split itself. It shows one box and
    // writes nothing.
    ASSERT_EQ(rig.messages.size(), 1u);
    EXPECT_EQ(rig.messages[0].caption, "Unavailable");
    EXPECT_EQ(rig.messages[0].text, "Sorry, split operation is available only on channels 90-99");
    EXPECT_TRUE(rig.writes().empty());
}

TEST(TuningWindowSources, CopyButtons)
{
    WindowRig rig(4, 0, false);
    rig.radio().channel = 5;
    rig.show();
    // Activation polls the radio. The traffic is then cleared so only the copy's writes remain.
    rig.window->activationChanged(true);
    rig.clear();
    QTest::mouseClick(rig.at(205), Qt::LeftButton);
    // Copying to B writes B's frequency, selects B to set the mode, then selects A again.
    EXPECT_EQ(rig.writes(), (Writes{"fb00014200000;", "fn1;", "md2;", "fn0;"}));
    rig.clear();
    QTest::mouseClick(rig.at(115), Qt::LeftButton);
    // The two adjacent literals form one memory-write command.
    EXPECT_EQ(rig.writes(), (Writes{"MW0 05000142000002" "0    ;"}));
}

TEST(TuningWindowSources, CopyToVfoOnARadioWithFr)
{
    WindowRig rig(17);  // TS-570D
    rig.window->activationChanged(true);
    rig.clear();
    QTest::mouseClick(rig.at(205), Qt::LeftButton);
    // Each a checked set; the mode only once the radio is seen on VFO B.
    EXPECT_EQ(rig.writes(), (Writes{"FB00014200000;", "ID;", "FR1;", "ID;", "IF;", "MD2;", "ID;", "FR0;", "ID;"}));
    EXPECT_EQ(rig.radio().vfoBHz, 14'200'000);
    EXPECT_EQ(rig.radio().function, 0);
}

// What a later radio lacks is disabled, the reason in the tooltip; a click sends nothing.
TEST(TuningWindowSources, ControlsALaterRadioLacksAreDisabledWithTheReason)
{
    struct Case {
        int model;
        int id;
        const char* tip;
    };
    // Each row names a model, a control and the tooltip that gives the reason it is disabled.
    const Case cases[] = {
        {8, 203, "The TS-950S has no split command"},
        {12, 203, "The TS-950SDX has no split command"},
        {21, 115, "The TS-590S has no command that writes a memory channel"},
        {13, 115, "The TS-50S has no command that writes a memory channel"},
        {13, 605, "The TS-50S has no FSK mode"},
    };
    for (const Case& c : cases) {
        WindowRig rig(c.model);
        QWidget* w = rig.at(c.id);
        ASSERT_NE(w, nullptr) << c.model << " " << c.id;
        EXPECT_TRUE(w->isVisibleTo(rig.window.get())) << c.model << " " << c.id;
        EXPECT_FALSE(w->isEnabled()) << c.model << " " << c.id;
        EXPECT_EQ(w->toolTip().toStdString(), c.tip);
        // Events are processed after the click so any queued handler would have run before
        // writes() is checked.
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(rig.writes().empty()) << c.model << " " << c.id;
    }
    // The rows that have them keep them enabled, the first five without a tooltip.
    for (int model : {4, 9, 18, 19}) {
        WindowRig rig(model);
        for (int id : {203, 115, 605})
            EXPECT_TRUE(rig.at(id)->isEnabled()) << model << " " << id;
        EXPECT_TRUE(rig.at(115)->toolTip().isEmpty()) << model;
    }
}

TEST(TuningWindowSwitches, RitCheckBoxAndXitHotKey)
{
    WindowRig rig(4);
    QTest::mouseClick(rig.at(610), Qt::LeftButton);
    // Switching RIT writes rt1, then an IF poll padded to four bytes to read the result back.
    EXPECT_EQ(rig.writes(), (Writes{"rt1;", bytes("IF;", 4)}));
    rig.clear();
    // On model 4 this hot key drives the second check box, 611.
    rig.window->handleCommand(ravtune::ui::cmd::ToggleXitOrSecondAntenna);
    EXPECT_TRUE(rig.at<QCheckBox>(611)->isChecked());
    EXPECT_EQ(rig.writes(), (Writes{"xt1;", bytes("IF;", 4)}));
}

TEST(TuningWindowSwitches, R5000AntennaPowerAndClocks)
{
    WindowRig rig(5, 0, false);
    rig.radio().antenna = 2;
    rig.show();
    QSignalSpy clocks(rig.window.get(), &TuningWindow::clocksRequested);
    // On model 5 the same hot key that toggles RIT elsewhere chooses antenna 1, and it writes an1.
    rig.window->handleCommand(ravtune::ui::cmd::ToggleRitOrFirstAntenna);
    EXPECT_TRUE(rig.at<QRadioButton>(610)->isChecked());
    EXPECT_FALSE(rig.at<QRadioButton>(611)->isChecked());
    QTest::mouseClick(rig.at(261), Qt::LeftButton);  // power was on: now off
    QTest::mouseClick(rig.at(261), Qt::LeftButton);
    // Power was on from the poll, so the first click writes ps0 and the second ps1.
    EXPECT_EQ(rig.writes(), (Writes{"an1;", "ps0;", "ps1;"}));
    QTest::mouseClick(rig.at(118), Qt::LeftButton);
    rig.window->handleCommand(ravtune::ui::cmd::ClockOrOffset);
    // The 118 button and the ClockOrOffset command each ask for the clocks once. Neither writes to
    // the radio.
    EXPECT_EQ(clocks.count(), 2);
}

TEST(TuningWindowSwitches, TransmitPictureFollowsTheFlag)
{
    WindowRig rig(4);
    auto* b118 = rig.at<ui::BitmapButton>(118);
    QTest::mouseClick(b118, Qt::LeftButton);
    // While transmitting, the button shows the receive picture, and the reverse when receiving.
    EXPECT_EQ(b118->bitmapName(), QStringLiteral("RXBN"));
    QTest::mouseClick(b118, Qt::LeftButton);
    EXPECT_EQ(b118->bitmapName(), QStringLiteral("TXBN"));
    EXPECT_EQ(rig.writes(), (Writes{bytes("tx;", 4), bytes("rx;", 4)}));
}

TEST(TuningWindowSwitches, TS940SFiltersAndSettingWindows)
{
    WindowRig rig(3);
    QSignalSpy passband(rig.window.get(), &TuningWindow::passbandRequested);
    QSignalSpy offset(rig.window.get(), &TuningWindow::itOffsetRequested);
    // This stores 07 for Hi Cut without writing. The first click on 268 sends it and the second
    // sends 00.
    rig.window->setFilterValue(Filter::HiCut, 7, false);
    QTest::mouseClick(rig.at(268), Qt::LeftButton);
    QTest::mouseClick(rig.at(268), Qt::LeftButton);
    rig.window->setFilterValue(Filter::Passband, 23, true);
    EXPECT_TRUE(rig.at<QCheckBox>(270)->isChecked()) << "Set ON checks the box";
    // Setting the passband value with Set ON checks box 270 without a write.
    EXPECT_EQ(rig.writes(), (Writes{"SH07;", "SH00;"})) << "and sends nothing";
    for (int id : {220, 221, 222})
        QTest::mouseClick(rig.at(id), Qt::LeftButton);
    // Buttons 220, 221 and 222 each ask for a setting window, in the order Hi Cut, Lo Cut,
    // Passband.
    ASSERT_EQ(passband.count(), 3);
    EXPECT_EQ(passband[0][0].value<Filter>(), Filter::HiCut);
    EXPECT_EQ(passband[1][0].value<Filter>(), Filter::LoCut);
    EXPECT_EQ(passband[2][0].value<Filter>(), Filter::Passband);
    QTest::mouseClick(rig.at(119), Qt::LeftButton);
    rig.window->handleCommand(ravtune::ui::cmd::ClockOrOffset);
    // The 119 button and the ClockOrOffset command each ask for the offset window on this model.
    EXPECT_EQ(offset.count(), 2);
}

TEST(TuningWindowAutoscroll, StartShowsStopAndStepsEveryIntervalUntilStopped)
{
    WindowRig rig(4, 0, false);
    rig.radio().vfoAHz = 30'000'000;
    rig.show();
    rig.window->handleCommand(ravtune::ui::cmd::AutoscrollStart);
    // Starting writes the first step at once. From the 30000 kHz top it wraps to 100.
    EXPECT_EQ(rig.writes(), (Writes{"fa00000100000;"})) << "wraps from the top of the range";
    auto* stop = rig.window->findChild<ravtune::ui::StopDialog*>();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->windowTitle(), QStringLiteral("Autoscroll"));
    EXPECT_TRUE(rig.window->autoscrollRunning());
}

// STOP, the close box (as the window manager's Alt+F4) and Esc each stop the autoscroll
// and close its box.
TEST(TuningWindowAutoscroll, StopCloseBoxAndEscEachStopAndClose)
{
    using ravtune::ui::StopDialog;
    const std::pair<const char*, std::function<void(StopDialog*)>> ways[] = {
        {"STOP", [](StopDialog* d) { QTest::mouseClick(d->stopButton(), Qt::LeftButton); }},
        {"close box", [](StopDialog* d) { d->windowHandle()->close(); }},
        {"Esc", [](StopDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        WindowRig rig(4);
        rig.window->handleCommand(ravtune::ui::cmd::AutoscrollStart);
        // QPointer becomes null once the dialog is deleted, so a deleted dialog is never
        // dereferenced.
        QPointer<StopDialog> stop = rig.window->findChild<StopDialog*>();
        ASSERT_TRUE(stop);
        ASSERT_TRUE(stop->isVisible());
        way(stop);
        EXPECT_FALSE(rig.window->autoscrollRunning());
        // Right after the stop the dialog may be hidden but still waiting for deferred deletion.
        EXPECT_TRUE(stop.isNull() || !stop->isVisible());
        // Runs the pending deleteLater, so the dialog must now be gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(stop.isNull());
    }
}

// Wherever the tuning window is, the box opens on the screen, covers none of the
// window's controls, and is wide enough for its caption beside the title-bar buttons.
TEST(TuningWindowAutoscroll, StopBoxOnScreenClearOfTheControls)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The corners are top-left, the bottom-right place where the 650 by 390 window just fits, and
    // top-right.
    const QPoint corners[] = {screen.topLeft(), screen.bottomRight() - QPoint(650, 390) + QPoint(1, 1),
                              screen.topRight() - QPoint(649, 0)};
    for (const QPoint& at : corners) {
        SCOPED_TRACE(at.x());
        WindowRig rig(9, 0, false);
        rig.window->move(at);
        rig.show();
        rig.window->handleCommand(ravtune::ui::cmd::AutoscrollStart);
        auto* stop = rig.window->findChild<ravtune::ui::StopDialog*>();
        ASSERT_TRUE(stop);
        const QRect box = stop->frameGeometry();
        EXPECT_TRUE(screen.contains(box)) << box.x() << "," << box.y();
        for (QWidget* control : rig.window->findChildren<QWidget*>()) {
            // Skips controls in other top-level windows, such as the box itself, controls with no
            // id, and hidden controls.
            if (control->window() != rig.window.get() || ravtune::ui::controlId(control) == 0 || !control->isVisible())
                continue;
            const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
            EXPECT_FALSE(r.intersects(box)) << "covers control " << ravtune::ui::controlId(control);
        }
        const QStyle* style = stop->style();
        // Leaves room for three title-bar buttons, each as wide as the title bar is high.
        const int buttons = 3 * style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, stop);
        EXPECT_GE(stop->width(), stop->fontMetrics().horizontalAdvance(stop->windowTitle()) + buttons);
    }
}

TEST(TuningWindowActivation, PollAndMenus)
{
    WindowRig rig(4);
    rig.window->activationChanged(true);
    // Activation writes one padded IF poll.
    EXPECT_EQ(rig.writes(), (Writes{bytes("IF;", 4)}));
    // The menu state comes through the recorded menus. Autoscroll and Service are on and Scan is
    // off.
    EXPECT_TRUE(rig.menus.popupEnabled(ravtune::ui::popup::Autoscroll));
    EXPECT_TRUE(rig.menus.popupEnabled(ravtune::ui::popup::Service));
    EXPECT_FALSE(rig.menus.popupEnabled(ravtune::ui::popup::Scan));
}

TEST(TuningWindowTeardown, ClosingClosesTheLinkAndSaysSo)
{
    for (int model : {3, 4}) {
        WindowRig rig(model);
        QSignalSpy tornDown(rig.window.get(), &TuningWindow::tornDown);
        rig.window->close();
        // Closing always writes ai0. Model 3 also writes lo.
        Writes expected{"ai0;"};
        if (model == 3)
            expected.push_back("lo;");
        EXPECT_EQ(rig.writes(), expected);
        EXPECT_EQ(tornDown.count(), 1);
        EXPECT_FALSE(rig.link->isOpen());
        // Destroying the window after it closed must not emit tornDown a second time.
        rig.window.reset();
        EXPECT_EQ(tornDown.count(), 1) << "once";
    }
}

}  // namespace
}  // namespace ravtune::tuning::test
