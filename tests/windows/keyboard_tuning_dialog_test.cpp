// The "TUNEDIALOG" Keyboard Tuning dialog.
#include "windows/ui/keyboard_tuning_dialog.h"

#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::windows;
using ui::findControl;

namespace {

// Each test opens its dialogs through open(), so every dialog reports input errors to the same
// recorder, and messages.shown keeps collecting across all dialogs of a test until it is cleared.
struct KeyboardDialogTest : ::testing::Test {
    wintest::MessageRecorder messages;

    // The radio model decides what the dialog accepts, and lastValue fills the entry box; show()
    // is needed so that key and mouse clicks reach the controls.
    std::unique_ptr<KeyboardTuningDialog> open(int model, int lastValue)
    {
        auto d = std::make_unique<KeyboardTuningDialog>(ravtune::radiolink::radioModelFor(model), lastValue);
        d->setMessageBox(messages.fn());
        d->show();
        return d;
    }
    static void type(KeyboardTuningDialog* d, const char* text)
    {
        QLineEdit* box = findControl<QLineEdit>(d, 101);
        // Selecting everything first makes the typed text replace the prefilled last value, such
        // as "0", instead of extending it.
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(text));
    }
    // Control id 1 is the default OK button, and id 2 is Cancel.
    static void pressOk(KeyboardTuningDialog* d) { QTest::mouseClick(findControl<QPushButton>(d, 1), Qt::LeftButton); }
};

}  // namespace

TEST_F(KeyboardDialogTest, ControlsAndTheLastValue)
{
    auto d = open(9, 0);
    EXPECT_EQ(d->objectName(), QStringLiteral("TUNEDIALOG"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Keyboard Tuning"));
    QLabel* prompt = findControl<QLabel>(d.get(), 99);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), QStringLiteral("Enter frequency (in MHz, kHz or Hz.)"));
    EXPECT_TRUE(prompt->alignment() & Qt::AlignRight);
    EXPECT_EQ(findControl<QLineEdit>(d.get(), 101)->maxLength(), 11);
    EXPECT_EQ(findControl<QLineEdit>(d.get(), 101)->text(), QStringLiteral("0"));
    EXPECT_TRUE(findControl<QPushButton>(d.get(), 1)->isDefault());
    EXPECT_EQ(findControl<QPushButton>(d.get(), 2)->text(), QStringLiteral("Cancel"));

    // A last value is shown as plain Hz digits: 14,200,000 appears as "14200000", while 7 stays
    // "7".
    EXPECT_EQ(findControl<QLineEdit>(open(9, 14'200'000).get(), 101)->text(), QStringLiteral("14200000"));
    EXPECT_EQ(findControl<QLineEdit>(open(9, 7).get(), 101)->text(), QStringLiteral("7"));
}

TEST_F(KeyboardDialogTest, AcceptedEntryIsHandedToTheFrame)
{
    // Typed text is read by its unit: for model 9, "14.2" and "14200" both become 14,200,000 Hz,
    // while "7" on model 3 and "45" on model 4 come through unchanged as 7 and 45.
    const struct {
        const char* typed;
        int model;
        int value;
    } cases[] = {{"14.2", 9, 14'200'000}, {"14200", 9, 14'200'000}, {"14200000", 9, 14'200'000},
                 {"7", 3, 7},            {"45", 4, 45},             {"29500", 9, 29'500'000}};
    for (const auto& c : cases) {
        auto d = open(c.model, 0);
        // The spy counts tuneRequested emissions; there must be exactly one, carrying the
        // converted value, and entry() must report the same value.
        QSignalSpy tune(d.get(), &KeyboardTuningDialog::tuneRequested);
        type(d.get(), c.typed);
        pressOk(d.get());
        ASSERT_EQ(tune.count(), 1) << c.typed;
        EXPECT_EQ(tune.at(0).at(0).toInt(), c.value) << c.typed;
        EXPECT_EQ(d->entry().value, c.value);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
    // None of the accepted cases may raise a message box.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(KeyboardDialogTest, EnterInTheBoxActsAsOk)
{
    auto d = open(9, 0);
    QSignalSpy tune(d.get(), &KeyboardTuningDialog::tuneRequested);
    type(d.get(), "7050");
    // Return pressed inside the line edit must act as the default button, giving one request with
    // "7050" read as 7,050,000 Hz.
    QTest::keyClick(findControl<QLineEdit>(d.get(), 101), Qt::Key_Return);
    ASSERT_EQ(tune.count(), 1);
    EXPECT_EQ(tune.at(0).at(0).toInt(), 7'050'000);
}

TEST_F(KeyboardDialogTest, RefusedEntryIsReportedOnceAndTheDialogStays)
{
    // "45" is refused on model 3 but accepted on model 4 in the test above, and "29.5" is refused
    // on model 9 although "29500" is accepted there, so the limit depends on both the model and
    // how the text is written.
    const struct {
        const char* typed;
        int model;
        const char* message;
    } cases[] = {{"14a", 9, "Non-numerical character entered"},
                 {"45", 3, "Frequency or channel too high."},
                 {"31", 6, "Frequency or channel too high."},
                 {"29.5", 9, "Frequency or channel too high."},
                 {"50.0", 9, "Frequency or channel too high."}};
    for (const auto& c : cases) {
        // The recorder is cleared for each case so the single-message check counts only this
        // dialog's report.
        messages.shown.clear();
        auto d = open(c.model, 0);
        QSignalSpy tune(d.get(), &KeyboardTuningDialog::tuneRequested);
        type(d.get(), c.typed);
        pressOk(d.get());
        ASSERT_EQ(messages.shown.size(), 1u) << c.typed;
        EXPECT_EQ(messages.shown[0].text, QLatin1String(c.message));
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Input error"));
        EXPECT_EQ(messages.shown[0].icon, QMessageBox::Warning);
        EXPECT_EQ(tune.count(), 0);
        EXPECT_TRUE(d->isVisible());
        QLineEdit* box = findControl<QLineEdit>(d.get(), 101);
        EXPECT_EQ(box->selectedText(), QLatin1String(c.typed));  // selected for retyping
    }
}

TEST_F(KeyboardDialogTest, CancelAfterAFailedEntryHandsNothingOver)
{
    // The refused "45" on model 3 leaves the dialog open; Cancel must then reject it with no
    // request sent and an entry that is not accepted.
    auto d = open(3, 12);
    QSignalSpy tune(d.get(), &KeyboardTuningDialog::tuneRequested);
    type(d.get(), "45");
    pressOk(d.get());
    QTest::mouseClick(findControl<QPushButton>(d.get(), 2), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(tune.count(), 0);
    EXPECT_FALSE(d->entry().accepted());
}
