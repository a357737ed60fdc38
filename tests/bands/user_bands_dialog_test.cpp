// The "Define User Bands" dialog against a real profile file.

#include "bands/ui/user_bands_dialog.h"
#include "bands/user_band_profile.h"
#include "common/profile.h"
#include "common/ui/control_id.h"
#include "tests/support/scratch_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ravtune::bands {
namespace {

using Col = UserBandsDialog::Column;

// Each test gets a scratch RAVTUNE.INI that holds a [ravtune] section with a comm port and a
// country, loaded into profile_.
class UserBandsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = scratch_.file("RAVTUNE.INI");
        // CRLF endings, written in binary so the file holds exactly these bytes.
        writeFile("[ravtune]\r\ncomm port=COM1\r\ncountry=USA\r\n");
        // profile_ is reassigned to the scratch path and then reloaded; the default-constructed
        // member knows no file before this.
        profile_ = Profile(path_);
        profile_.reload();
    }

    void writeFile(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    // Reads the raw bytes, so CancelWritesNothing can compare the file byte for byte.
    std::string fileText() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // A separate Profile on the same path, so assertions see what reached the disk and not
    // profile_'s in-memory state.
    Profile reread() const
    {
        Profile p(path_);
        p.reload();
        return p;
    }

    // Controls are found by the id controlIdOf gives. ControlsCarryTheirIds expects (row+1)*100
    // plus the column: bottom 0, top 1, mode 2, step 3, label 4. Row 0's mode combo is therefore
    // 102.
    static QLineEdit* edit(const QWidget& d, int row, Col col)
    {
        return ui::findControl<QLineEdit>(&d, UserBandsDialog::controlIdOf(row, col));
    }
    static QComboBox* combo(const QWidget& d, int row, Col col)
    {
        return ui::findControl<QComboBox>(&d, UserBandsDialog::controlIdOf(row, col));
    }
    // A row's five visible values, in the same order as a stored profile line: bottom, top, mode,
    // step, label.
    static QStringList row(const QWidget& d, int r)
    {
        return {edit(d, r, Col::BottomColumn)->text(), edit(d, r, Col::TopColumn)->text(),
                combo(d, r, Col::ModeColumn)->currentText(), combo(d, r, Col::StepColumn)->currentText(),
                edit(d, r, Col::LabelColumn)->text()};
    }
    // Mode and step are picked with findText. Text missing from a list gives index -1, which
    // leaves no item selected, so tests that need a step outside the list call setEditText after
    // fill.
    static void fill(QWidget& d, int r, const char* bottom, const char* top, const char* mode, const char* step,
                     const char* label)
    {
        edit(d, r, Col::BottomColumn)->setText(QLatin1String(bottom));
        edit(d, r, Col::TopColumn)->setText(QLatin1String(top));
        QComboBox* m = combo(d, r, Col::ModeColumn);
        m->setCurrentIndex(m->findText(QLatin1String(mode)));
        QComboBox* s = combo(d, r, Col::StepColumn);
        s->setCurrentIndex(s->findText(QLatin1String(step)));
        edit(d, r, Col::LabelColumn)->setText(QLatin1String(label));
    }
    // A real click, so the dialog's own Save or Cancel handling runs.
    static void click(QWidget& d, int id) { ui::findControl<QPushButton>(&d, id)->click(); }

    ravtune::testsupport::ScratchDir scratch_{"ravtune-ubdlg"};
    // Initialised from scratch_, which works only because scratch_ is declared, and so
    // constructed, first.
    std::filesystem::path dir_ = scratch_.path();
    std::string path_;
    Profile profile_;
};

// What every row shows when no band or stored line fills it.
const QStringList kDefaultRow = {QStringLiteral("100"), QStringLiteral("30000"), QStringLiteral("am"),
                                 QStringLiteral("01"), QStringLiteral("Wideband")};

// Checks every slot. The mode combo is a fixed list, while the step combo is editable so any step
// can be typed. Bottom is limited to 5 characters and label to 19. Button 1 is the default Save
// and button 2 is Cancel. The static labels include the column headings, row numbers and the
// sorting note.
TEST_F(UserBandsDialogTest, ControlsCarryTheirIds)
{
    UserBandsDialog d(UserBands{}, profile_);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Define User Bands"));
    for (int r = 0; r < kUserBandSlots; ++r) {
        // Row 2's label edit, for example, is expected at id 304.
        for (int col : {0, 1, 4})
            ASSERT_NE(ui::findControl<QLineEdit>(&d, (r + 1) * 100 + col), nullptr) << r << " " << col;
        QComboBox* mode = ui::findControl<QComboBox>(&d, (r + 1) * 100 + 2);
        QComboBox* step = ui::findControl<QComboBox>(&d, (r + 1) * 100 + 3);
        ASSERT_TRUE(mode && step);
        EXPECT_FALSE(mode->isEditable());
        EXPECT_TRUE(step->isEditable());
        QStringList modes, steps;
        for (int i = 0; i < mode->count(); ++i)
            modes << mode->itemText(i);
        for (int i = 0; i < step->count(); ++i)
            steps << step->itemText(i);
        EXPECT_EQ(modes.join(u' '), QStringLiteral("am cw cw-r fm fsk fsk-r lsb usb"));
        EXPECT_EQ(steps.join(u' '), QStringLiteral("01 03 05 09 10"));
        EXPECT_EQ(edit(d, r, Col::BottomColumn)->maxLength(), 5);
        EXPECT_EQ(edit(d, r, Col::LabelColumn)->maxLength(), 19);
        EXPECT_TRUE(edit(d, r, Col::BottomColumn)->alignment() & Qt::AlignRight);
    }
    EXPECT_EQ(ui::findControl<QPushButton>(&d, 1)->text(), QStringLiteral("Save"));
    EXPECT_TRUE(ui::findControl<QPushButton>(&d, 1)->isDefault());
    EXPECT_EQ(ui::findControl<QPushButton>(&d, 2)->text(), QStringLiteral("Cancel"));
    QStringList texts;
    for (QLabel* l : d.findChildren<QLabel*>())
        texts << l->text();
    for (const char* t : {"Bottom", "Top", "Mode", "Step", "Label", "0", "10"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Regardless of the order you fill them, Ravtune will always sort User Bands from lowest to highest, in "
        "order of Top frequency.")));
}

// Rows left at the default are saved as ",,,," in every slot. Other keys such as country survive
// the save, and no bands load, so the user-defined service stays off.
TEST_F(UserBandsDialogTest, FreshProfileShowsDefaultRowsAndSavesEmptySlots)
{
    UserBandsDialog d(UserBands{}, profile_);
    for (int r = 0; r < kUserBandSlots; ++r)
        EXPECT_EQ(row(d, r), kDefaultRow) << r;
    click(d, UserBandsDialog::SaveButton);
    // 1 means accepted; CancelWritesNothing expects 0.
    EXPECT_EQ(d.result(), 1);
    const Profile p = reread();
    for (int slot = 0; slot < kUserBandSlots; ++slot)
        EXPECT_EQ(p.find("ravtune", userBandKey(slot)), ",,,,") << slot;
    EXPECT_EQ(p.find("ravtune", "country"), "USA");
    EXPECT_TRUE(loadUserBands(p).empty());
    EXPECT_FALSE(userDefinedServiceEnabled(loadUserBands(p)));
}

// Rows are filled out of order: slot 4 has the lower bottom. The file keeps each line in its own
// slot, but reopening shows the loaded bands sorted by bottom in the first rows. Rows past the
// band count show their slot's stored line, so row 4 repeats Eighty and row 2 shows the default.
TEST_F(UserBandsDialogTest, RowsZeroAndFourRoundTripSortedByBottom)
{
    {
        UserBandsDialog d(UserBands{}, profile_);
        fill(d, 0, "7000", "7100", "usb", "01", "Forty");
        fill(d, 4, "3500", "3600", "lsb", "01", "Eighty");
        click(d, UserBandsDialog::SaveButton);
        ASSERT_EQ(d.result(), 1);
    }
    const Profile p = reread();
    EXPECT_EQ(p.find("ravtune", "UserBand_0"), "7000,7100,usb,01,Forty");
    EXPECT_EQ(p.find("ravtune", "UserBand_4"), "3500,3600,lsb,01,Eighty");
    const UserBands bands = loadUserBands(p);
    ASSERT_EQ(bands.size(), 2);

    UserBandsDialog again(bands, profile_);
    EXPECT_EQ(row(again, 0), (QStringList{QStringLiteral("3500"), QStringLiteral("3600"), QStringLiteral("lsb"),
                                          QStringLiteral("01"), QStringLiteral("Eighty")}));
    EXPECT_EQ(row(again, 1), (QStringList{QStringLiteral("7000"), QStringLiteral("7100"), QStringLiteral("usb"),
                                          QStringLiteral("01"), QStringLiteral("Forty")}));
    EXPECT_EQ(row(again, 4), row(again, 0));
    EXPECT_EQ(row(again, 2), kDefaultRow);

    // Saving that as it stands stores the sorted rows and the duplicate of row 4;
    // loading still gives two bands, the lower-numbered slot winning the bottom.
    click(again, UserBandsDialog::SaveButton);
    const UserBands reloaded = loadUserBands(reread());
    // Eighty is now stored in both slot 0 and slot 4, but loading still yields two bands, so the
    // duplicate bottom does not become a third band.
    ASSERT_EQ(reloaded.size(), 2);
    EXPECT_EQ(reloaded[0].label, "Eighty");
    EXPECT_EQ(reloaded[1].label, "Forty");
}

// A typed step of "7" is stored zero-padded as "07", and the unparsable "abc" is stored as "01".
// Sorted by bottom, the loaded order is 100 (Local), 1800 (Top), 7000 (CW), 10100 (Thirty). So
// bands[2] is the cw-r band with digit '7' and step 5, and bands[3] is the fsk-r band with digit
// '9' and step 7.
TEST_F(UserBandsDialogTest, ReverseCwAndOwnStepLoadAsTheirDigits)
{
    UserBandsDialog d(UserBands{}, profile_);
    fill(d, 0, "7000", "7040", "cw-r", "05", "CW");
    fill(d, 1, "100", "30000", "am", "01", "Local");
    fill(d, 2, "10100", "10150", "fsk-r", "01", "Thirty");
    // Set after fill, because "7" is not one of the listed steps.
    combo(d, 2, Col::StepColumn)->setEditText(QStringLiteral("7"));
    fill(d, 3, "1800", "2000", "cw", "01", "Top");
    combo(d, 3, Col::StepColumn)->setEditText(QStringLiteral("abc"));
    click(d, UserBandsDialog::SaveButton);
    const Profile p = reread();
    EXPECT_EQ(p.find("ravtune", "UserBand_0"), "7000,7040,cw-r,05,CW");
    EXPECT_EQ(p.find("ravtune", "UserBand_1"), "100,30000,am,01,Local");
    EXPECT_EQ(p.find("ravtune", "UserBand_2"), "10100,10150,fsk-r,07,Thirty");
    EXPECT_EQ(p.find("ravtune", "UserBand_3"), "1800,2000,cw,01,Top");
    const UserBands bands = loadUserBands(p);
    ASSERT_EQ(bands.size(), 4);
    EXPECT_EQ(bands[0].bottom, 100);  // "Local" covers every frequency
    EXPECT_EQ(bands[2].mode, '7');
    EXPECT_EQ(bands[2].step, 5);
    EXPECT_EQ(bands[3].mode, '9');
    EXPECT_EQ(bands[3].step, 7);
}

// Profile lines are split at commas, so a comma in any field would shift the fields after it;
// typed commas are dropped.
TEST_F(UserBandsDialogTest, CommasCannotBeTyped)
{
    UserBandsDialog d(UserBands{}, profile_);
    QLineEdit* label = edit(d, 0, Col::LabelColumn);
    label->clear();
    QTest::keyClicks(label, QStringLiteral("My,Net"));
    EXPECT_EQ(label->text(), QStringLiteral("MyNet"));
    QLineEdit* bottom = edit(d, 0, Col::BottomColumn);
    bottom->clear();
    QTest::keyClicks(bottom, QStringLiteral("35,00"));
    EXPECT_EQ(bottom->text(), QStringLiteral("3500"));
}

// Slot 0 names an unknown mode and slot 1 has a single field, so neither loads; only slot 2
// becomes a band. Row 0 therefore shows that band, with its unlisted step 25 as edit text. Rows 1
// and 2 show their slots' stored lines.
TEST_F(UserBandsDialogTest, HandTypedSlotsAreShownAndKept)
{
    writeFile("[ravtune]\r\nUserBand_0=3500,3600,ssb,1,Unknown mode\r\nUserBand_1=3500\r\n"
              "UserBand_2=7000,7100,usb,25,Own step\r\n");
    profile_.reload();
    const UserBands bands = loadUserBands(profile_);
    ASSERT_EQ(bands.size(), 1);  // only slot 2 is a usable band

    UserBandsDialog d(bands, profile_);
    EXPECT_EQ(row(d, 0)[3], QStringLiteral("25"));
    EXPECT_EQ(row(d, 1), (QStringList{QStringLiteral("3500"), QString(), QStringLiteral("am"), QString(), QString()}));
    EXPECT_EQ(row(d, 2)[0], QStringLiteral("7000"));  // the profile line of slot 2
    // rowLines gives the lines Save would store, in row order. Row 1's missing mode and step come
    // out as "am" and "01".
    const auto lines = d.rowLines();
    EXPECT_EQ(lines[0], "7000,7100,usb,25,Own step");
    EXPECT_EQ(lines[1], "3500,,am,01,");

    // A stored mode the list lacks is written back as it was, and a step of 1 stays 1.
    writeFile("[ravtune]\r\nUserBand_0=3500,3600,ssb,1,Unknown mode\r\n");
    profile_.reload();
    UserBandsDialog e(UserBands{}, profile_);
    // No list item is selected for "ssb", yet rowLines still writes it back.
    EXPECT_EQ(combo(e, 0, Col::ModeColumn)->currentIndex(), -1);
    EXPECT_EQ(e.rowLines()[0], "3500,3600,ssb,01,Unknown mode");
}

TEST_F(UserBandsDialogTest, CancelWritesNothing)
{
    // Captured before the dialog exists, so any write made by construction or Cancel would also
    // show up.
    const std::string before = fileText();
    UserBandsDialog d(UserBands{}, profile_);
    fill(d, 0, "7000", "7100", "usb", "01", "Forty");
    click(d, UserBandsDialog::CancelButton);
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(fileText(), before);
}

// Collects save errors instead of reporting them, so the test can count and read them without user
// interaction.
class RecordingDialog : public UserBandsDialog {
public:
    using UserBandsDialog::UserBandsDialog;
    QStringList errors;

protected:
    void reportSaveError(const QString& message) override { errors << message; }
};

TEST_F(UserBandsDialogTest, FailedSaveIsReportedAndTheDialogStaysOpen)
{
    // The directory does not exist, so saving to this path fails.
    Profile unwritable((dir_ / "no-such-dir" / "RAVTUNE.INI").string());
    RecordingDialog d(UserBands{}, unwritable);
    // Shown first, so isVisible afterwards shows that a failed Save did not close the dialog.
    d.show();
    fill(d, 0, "7000", "7100", "usb", "01", "Forty");
    click(d, UserBandsDialog::SaveButton);
    ASSERT_EQ(d.errors.size(), 1);
    EXPECT_TRUE(d.errors[0].contains(QStringLiteral("RAVTUNE.INI"))) << d.errors[0].toStdString();
    EXPECT_TRUE(d.isVisible());
    // The failed save leaves no user bands in the profile's memory either.
    EXPECT_TRUE(loadUserBands(unwritable).empty());
}

// defineUserBands runs the dialog modally. The zero-delay timer fires once the modal loop is
// running, finds the dialog as the active modal widget, and fills and clicks it like a user.
TEST_F(UserBandsDialogTest, CommandRunsTheDialogAndReloadsAfterSave)
{
    UserBands bands;
    bands.insert(UserBand{.top = 7300, .bottom = 7000, .step = 1, .label = "From channel 90", .mode = '3'});
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<UserBandsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        fill(*d, 1, "14000", "14350", "usb", "03", "Twenty");
        click(*d, UserBandsDialog::SaveButton);
    });
    // Returns true after Save and refills `bands` from what was stored.
    EXPECT_TRUE(defineUserBands(nullptr, profile_, bands));
    // Row 0 showed the memory-channel band, so it is now stored with the new one.
    ASSERT_EQ(bands.size(), 2);
    EXPECT_EQ(bands[0].label, "From channel 90");
    EXPECT_EQ(bands[1].step, 3);
    EXPECT_TRUE(userDefinedServiceEnabled(bands));

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<UserBandsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        fill(*d, 0, "1800", "2000", "cw", "01", "Top");
        click(*d, UserBandsDialog::CancelButton);
    });
    // After Cancel it returns false and leaves `bands` as it was: still two bands, the lowest
    // starting at 7000 rather than the 1800 that was typed.
    EXPECT_FALSE(defineUserBands(nullptr, profile_, bands));
    EXPECT_EQ(bands.size(), 2);
    EXPECT_EQ(bands[0].bottom, 7000);
}

}  // namespace
}  // namespace ravtune::bands
