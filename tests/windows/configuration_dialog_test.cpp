// The "CFG" dialog: its controls, what it shows for a profile, and what OK and Cancel store.
#include "windows/ui/configuration_dialog.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace ravtune;
using namespace ravtune::windows;
using ui::findControl;

namespace {

// Each test gets its own temporary directory. The message recorder replaces the real message box,
// so reports are captured instead of shown.
struct ConfigDialogTest : ::testing::Test {
    wintest::TempDir dir;
    std::string path = dir.file("RAVTUNE.INI");
    wintest::MessageRecorder messages;

    // The INI text is written only when it is non-empty. open("") therefore reads whatever the
    // file holds, which lets tests reopen after OK to see what was stored, or start with no file
    // at all. The profile is reloaded from disk on every call.
    std::unique_ptr<ConfigurationDialog> open(const std::string& iniText)
    {
        if (!iniText.empty())
            wintest::writeFile(path, iniText);
        profile = Profile(path);
        auto d = std::make_unique<ConfigurationDialog>(profile);
        d->setMessageBox(messages.fn());
        d->show();
        return d;
    }
    QRadioButton* radio(QWidget* d, int id) { return findControl<QRadioButton>(d, id); }
    // A new Profile is read from disk on each call, so the result reflects what the dialog
    // actually wrote. An absent key reads as "<missing>".
    std::string stored(const char* key) { return Profile(path).find("ravtune", key).value_or("<missing>"); }

    Profile profile;
};

// The UTC offset box: typed into, or "auto" chosen from its list.
QLineEdit* utcBox(const QWidget* dialog)
{
    // Returns the edit field inside the editable combo 112, or null when that combo is not found.
    auto* box = findControl<QComboBox>(dialog, 112);
    return box ? box->lineEdit() : nullptr;
}

}  // namespace

// Checks the dialog's name, caption, group boxes, radio buttons, labels and length limits, then
// its layout from top to bottom. The order is: the original controls, the fast-link box, the
// sharing row, the follow box, the device row, speed and handshake, and then the buttons.
TEST_F(ConfigDialogTest, HasTheDocumentedControls)
{
    auto d = open("");
    EXPECT_EQ(d->objectName(), QStringLiteral("CFG"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Ravtune Configuration"));
    const struct {
        int id;
        const char* text;
    } groups[] = {{101, "Comm Port"}, {106, "Ham Country"}, {114, "Rtty Tuning Frequency"}};
    for (const auto& g : groups) {
        ASSERT_NE(findControl<QGroupBox>(d.get(), g.id), nullptr) << g.id;
        EXPECT_EQ(findControl<QGroupBox>(d.get(), g.id)->title(), QLatin1String(g.text));
    }
    const struct {
        int id;
        const char* text;
        int group;
    } radios[] = {{103, "COM1", 101}, {102, "COM2", 101}, {104, "COM3", 101}, {105, "COM4", 101},
                  {107, "USA", 106},  {108, "Canada", 106}, {116, "Mark", 114}, {117, "Space", 114},
                  {118, "Mid", 114},  {119, "Carrier", 114}};
    for (const auto& r : radios) {
        QRadioButton* b = radio(d.get(), r.id);
        ASSERT_NE(b, nullptr) << r.id;
        EXPECT_EQ(b->text(), QLatin1String(r.text));
        EXPECT_EQ(ui::controlId(b->parentWidget()), r.group) << r.id;  // exclusive within its group
    }
    EXPECT_EQ(findControl<QLabel>(d.get(), 111)->text(), QStringLiteral("Local Time = UTC"));
    // Labels without a control id (id -1) are collected by their text alone.
    QStringList statics;
    for (QLabel* l : d->findChildren<QLabel*>()) {
        if (ui::controlId(l) == -1)
            statics << l->text();
    }
    EXPECT_TRUE(statics.contains(QStringLiteral("Default Memory Filename:")));
    EXPECT_TRUE(statics.contains(QStringLiteral("(For the Americas, this will be negative (eg. PST= -8).")));
    // A limit of 12 on the memory filename box is what cuts a longer typed name when OK stores it.
    EXPECT_EQ(findControl<QLineEdit>(d.get(), 110)->maxLength(), 12);
    EXPECT_EQ(utcBox(d.get())->maxLength(), 4) << "room for auto";
    EXPECT_EQ(findControl<QPushButton>(d.get(), 1)->text(), QStringLiteral("OK"));
    EXPECT_TRUE(findControl<QPushButton>(d.get(), 1)->isDefault());
    EXPECT_EQ(findControl<QPushButton>(d.get(), 2)->text(), QStringLiteral("Cancel"));
    auto* fast = findControl<QCheckBox>(d.get(), 120);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->text(), QStringLiteral("&Fast link (stop waiting when the reply is complete)"));
    auto* follow = findControl<QCheckBox>(d.get(), 125);
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->text(), QStringLiteral("Follow the &radio (show front-panel changes)"));
    auto* device = findControl<QComboBox>(d.get(), 126);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->isEditable()) << "a free path field as well as the list";
    // Below every other control but the sharing row, the follow box and the device row
    // under it, one under the other, and inside the dialog.
    const auto sharing = [](QWidget* w) {
        // Ids 121–124 are the share box, the port field, the address field and the warning, as the
        // sharing tests below use them.
        const int id = ui::controlId(w);
        auto* label = qobject_cast<QLabel*>(w);
        return (id >= 121 && id <= 124) ||
               (label && (label->text() == QStringLiteral("Port:") || label->text() == QStringLiteral("Address:")));
    };
    // The line's speed and handshake come last, above the buttons.
    auto* speed = findControl<QComboBox>(d.get(), 127);
    auto* handshake = findControl<QCheckBox>(d.get(), 128);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(handshake, nullptr);
    // These four lie below the fast box, so they are left out of the check that everything else
    // sits above it.
    const QList<QWidget*> added{follow, device, speed, handshake};
    // The controls lie on the dialog's page (which scrolls on a short screen).
    QWidget* page = fast->parentWidget();
    // Only direct children of the page are checked. OK and Cancel (ids 1 and 2), the added
    // controls and the labels of the device row are skipped. Every other control must end above
    // the fast box, except the sharing row, which must lie between the fast and follow boxes.
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int id = ui::controlId(w);
        auto* label = qobject_cast<QLabel*>(w);
        const bool deviceLabel = label && (label->text() == QStringLiteral("&Device:") ||
                                           label->text() == QStringLiteral("S&peed:"));
        if (w != fast && id != 1 && id != 2 && !added.contains(w) && !deviceLabel) {
            if (sharing(w)) {
                EXPECT_GE(w->geometry().top(), fast->geometry().bottom()) << id;
                EXPECT_LE(w->geometry().bottom(), follow->geometry().top()) << id;
                EXPECT_TRUE(page->rect().contains(w->geometry())) << id;
            } else {
                EXPECT_LE(w->geometry().bottom(), fast->geometry().top()) << id;
            }
        }
    }
    EXPECT_LE(fast->geometry().bottom(), follow->geometry().top());
    EXPECT_LE(follow->geometry().bottom(), device->geometry().top());
    EXPECT_LE(device->geometry().bottom(), speed->geometry().top());
    // mapTo gives the OK button's top-left corner in the dialog's coordinates, because the button
    // is not a child of the page.
    EXPECT_LE(speed->geometry().bottom(), findControl<QPushButton>(d.get(), 1)->mapTo(d.get(), QPoint(0, 0)).y());
    EXPECT_LE(handshake->geometry().bottom(), findControl<QPushButton>(d.get(), 1)->mapTo(d.get(), QPoint(0, 0)).y());
    // A width at least as large as the size hint means the checkbox text is not clipped.
    EXPECT_GE(handshake->width(), handshake->sizeHint().width());
    for (QWidget* w : added)
        EXPECT_TRUE(d->rect().contains(w->geometry())) << ui::controlId(w);
    EXPECT_GE(fast->width(), fast->sizeHint().width());  // the whole text shows
    EXPECT_GE(follow->width(), follow->sizeHint().width());
    EXPECT_TRUE(d->rect().contains(findControl<QPushButton>(d.get(), 1)->geometry()));
}

TEST_F(ConfigDialogTest, MissingKeysShowTheDefaults)
{
    auto d = open("");
    // The defaults when no keys are stored are COM1 (103), DEFAULT.RVS, auto, USA (107), Mark
    // (116), and fast link off.
    EXPECT_TRUE(radio(d.get(), 103)->isChecked());
    EXPECT_EQ(findControl<QLineEdit>(d.get(), 110)->text(), QStringLiteral("DEFAULT.RVS"));
    EXPECT_EQ(utcBox(d.get())->text(), QStringLiteral("auto")) << "the computer's time zone";
    EXPECT_TRUE(radio(d.get(), 107)->isChecked());
    EXPECT_TRUE(radio(d.get(), 116)->isChecked());
    EXPECT_FALSE(findControl<QCheckBox>(d.get(), 120)->isChecked());
}

TEST_F(ConfigDialogTest, StoredValuesCheckTheirButtons)
{
    // Values are matched regardless of case: "com3" checks COM3 (104), "can" checks Canada and
    // "space" checks Space. The section header is also written in upper case here.
    auto d = open("[RAVTUNE]\ncomm port=com3\nload memories=HF.RVS\nUTC offset=2\ncountry=can\nrtty_freq=space\n");
    EXPECT_TRUE(radio(d.get(), 104)->isChecked());
    EXPECT_FALSE(radio(d.get(), 103)->isChecked());
    EXPECT_EQ(findControl<QLineEdit>(d.get(), 110)->text(), QStringLiteral("HF.RVS"));
    EXPECT_EQ(utcBox(d.get())->text(), QStringLiteral("2"));
    EXPECT_TRUE(radio(d.get(), 108)->isChecked());
    EXPECT_TRUE(radio(d.get(), 117)->isChecked());

    // An unknown country or RTTY value leaves every button in its group unchecked instead of
    // falling back to the default.
    auto odd = open("[ravtune]\ncountry=GBR\nrtty_freq=XY\n");
    EXPECT_FALSE(radio(odd.get(), 107)->isChecked());
    EXPECT_FALSE(radio(odd.get(), 108)->isChecked());
    for (int id : {116, 117, 118, 119})
        EXPECT_FALSE(radio(odd.get(), id)->isChecked()) << id;
}

// The typed name is cut to its first 12 characters by the box, giving "MY-VERY-LONG". The trailing
// x of "+10x" does not reach the profile. Country and RTTY are stored in upper case, and a change
// of port from COM2 to COM4 is stored as COM4.
TEST_F(ConfigDialogTest, OkStoresWhatTheControlsHold)
{
    auto d = open("[ravtune]\ncomm port=COM2\n");
    QTest::mouseClick(radio(d.get(), 105), Qt::LeftButton);
    auto* file = findControl<QLineEdit>(d.get(), 110);
    file->clear();
    QTest::keyClicks(file, QStringLiteral("MY-VERY-LONG-NAME.RVS"));
    auto* utc = utcBox(d.get());
    utc->clear();
    QTest::keyClicks(utc, QStringLiteral("+10x"));
    QTest::mouseClick(radio(d.get(), 108), Qt::LeftButton);
    QTest::mouseClick(radio(d.get(), 119), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);

    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(stored("comm port"), "COM4");
    EXPECT_EQ(stored("load memories"), "MY-VERY-LONG");
    EXPECT_EQ(stored("UTC offset"), "+10");
    EXPECT_EQ(stored("country"), "CAN");
    EXPECT_EQ(stored("rtty_freq"), "CARRIER");
    EXPECT_TRUE(messages.shown.empty());
}

// The "auto" entry is clicked at the centre of its row in the open popup, and OK stores the word
// itself.
TEST_F(ConfigDialogTest, AutoIsChosenFromTheUtcOffsetList)
{
    auto d = open("[ravtune]\nUTC offset=2\n");
    d->show();
    auto* box = findControl<QComboBox>(d.get(), 112);
    ASSERT_NE(box, nullptr);
    box->showPopup();
    QAbstractItemView* list = box->view();
    const QModelIndex automatic = list->model()->index(box->findText(QStringLiteral("auto")), 0);
    ASSERT_TRUE(automatic.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(automatic).center());
    EXPECT_EQ(utcBox(d.get())->text(), QStringLiteral("auto"));
    QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
    EXPECT_EQ(stored("UTC offset"), "auto");
}

TEST_F(ConfigDialogTest, FastLinkBoxShowsTheSettingAndOkStoresIt)
{
    // A missing key shows unchecked, the same as "0". Each toggle flips the shown state before OK
    // stores it.
    const struct {
        const char* ini;
        bool shown;
        const char* afterToggle;
    } cases[] = {
        {"[ravtune]\ncomm port=COM1\n", false, "1"},
        {"[ravtune]\nfast link=1\n", true, "0"},
        {"[ravtune]\nfast link=0\n", false, "1"},
    };
    for (const auto& c : cases) {
        auto d = open(c.ini);
        auto* fast = findControl<QCheckBox>(d.get(), 120);
        EXPECT_EQ(fast->isChecked(), c.shown) << c.ini;
        QTest::mouseClick(fast, Qt::LeftButton);
        QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
        EXPECT_EQ(stored("fast link"), c.afterToggle) << c.ini;
    }
    // Cancel leaves the key as it was.
    auto d = open("[ravtune]\nfast link=1\n");
    QTest::mouseClick(findControl<QCheckBox>(d.get(), 120), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(d.get(), 2), Qt::LeftButton);
    EXPECT_EQ(stored("fast link"), "1");
}

// The follow box starts checked only when no profile file exists. An existing profile without the
// key shows it unchecked. OK stores the shown state as "1" or "0" even when it was never clicked.
TEST_F(ConfigDialogTest, FollowRadioIsOnForANewProfileOnlyAndOkStoresIt)
{
    const struct {
        const char* ini;  // empty: no profile file yet
        bool shown;
    } cases[] = {
        {"", true},
        {"[ravtune]\ncomm port=COM1\n", false},
        {"[ravtune]\nfollow radio=1\n", true},
        {"[ravtune]\nfollow radio=0\n", false},
    };
    for (const auto& c : cases) {
        // The file is removed first so that the case with empty INI text really opens without a
        // profile file.
        std::filesystem::remove(path);
        auto d = open(c.ini);
        auto* follow = findControl<QCheckBox>(d.get(), 125);
        EXPECT_EQ(follow->isChecked(), c.shown) << c.ini;
        QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
        EXPECT_EQ(stored("follow radio"), c.shown ? "1" : "0") << c.ini;
    }
}

TEST_F(ConfigDialogTest, DeviceIsStoredUnderTheChosenComNameAndShownAgain)
{
    // Devices are kept per COM name in a [ports] section, and the selected COM name's device fills
    // the field.
    auto d = open("[ravtune]\ncomm port=COM1\n[ports]\nCOM1=/dev/ttyUSB7\n");
    auto* device = findControl<QComboBox>(d.get(), 126);
    EXPECT_EQ(device->currentText(), QStringLiteral("/dev/ttyUSB7"));
    // COM3 has no device of its own: the field empties; a typed path is taken.
    QTest::mouseClick(radio(d.get(), 104), Qt::LeftButton);
    EXPECT_EQ(device->currentText(), QString());
    device->setFocus();
    QTest::keyClicks(device, QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"));
    QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
    const Profile after(path);
    EXPECT_EQ(stored("comm port"), "COM3") << "the port name stays COM1..COM4";
    EXPECT_EQ(after.find("ports", "COM3").value_or("<missing>"), "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
    EXPECT_EQ(after.find("ports", "COM1").value_or("<missing>"), "/dev/ttyUSB7") << "other names keep theirs";
    // The reopen reads the file written by OK. COM3 is now the chosen port, so its device is
    // shown.
    auto again = open("");
    EXPECT_EQ(findControl<QComboBox>(again.get(), 126)->currentText(),
              QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"));
}

// RAVTUNE_COMn wins over the device stored for COMn: the field's empty text names the
// device in use, and OK on another device says why that one is not used yet.
TEST_F(ConfigDialogTest, AnEnvironmentDeviceIsNamedAndADifferentChoiceIsExplained)
{
    // If the variable is set and the typed path differs from it, one message is shown that names
    // the variable, its device and the typed path. A matching or empty entry brings no message.
    // Without the variable, the placeholder names the standard device instead.
    const struct {
        const char* environment;  // RAVTUNE_COM1, or none
        const char* typed;
        const char* placeholder;
        bool explained;
    } cases[] = {
        {"/dev/pts/7", "/dev/ttyUSB0", "/dev/pts/7 (set by RAVTUNE_COM1)", true},
        {"/dev/pts/7", "/dev/pts/7", "/dev/pts/7 (set by RAVTUNE_COM1)", false},
        {"/dev/pts/7", "", "/dev/pts/7 (set by RAVTUNE_COM1)", false},
        {nullptr, "/dev/ttyUSB0", "/dev/ttyS0 (COM1's standard device)", false},
    };
    for (const auto& c : cases) {
        // The third argument 1 overwrites any value left by the previous case.
        if (c.environment)
            ::setenv("RAVTUNE_COM1", c.environment, 1);
        else
            ::unsetenv("RAVTUNE_COM1");
        messages.shown.clear();
        auto d = open("[ravtune]\ncomm port=COM1\n");
        auto* device = findControl<QComboBox>(d.get(), 126);
        EXPECT_EQ(device->lineEdit()->placeholderText().toStdString(), c.placeholder) << c.typed;
        device->setFocus();
        QTest::keyClicks(device, QString::fromLatin1(c.typed));
        // Return on the dialog acts as OK, since OK is the default button.
        QTest::keyClick(d.get(), Qt::Key_Return);
        EXPECT_EQ(d->result(), QDialog::Accepted) << c.typed;
        // value_or("") makes an absent key and an empty stored value compare alike, which the case
        // with empty typed text relies on.
        EXPECT_EQ(Profile(path).find("ports", "COM1").value_or(""), c.typed) << "the choice is stored all the same";
        ASSERT_EQ(messages.shown.size(), c.explained ? 1u : 0u) << c.typed;
        if (c.explained) {
            const QString text = messages.shown[0].text;
            EXPECT_TRUE(text.contains(QStringLiteral("RAVTUNE_COM1"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.environment))) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.typed))) << text.toStdString();
        }
    }
    ::unsetenv("RAVTUNE_COM1");
}

// The default buttons are checked even when their keys are absent, so OK writes USA and MARK.
TEST_F(ConfigDialogTest, OkOnAProfileWithoutCountryWritesUsa)
{
    auto d = open("[ravtune]\ncomm port=COM1\n");
    QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
    EXPECT_EQ(stored("country"), "USA");
    EXPECT_EQ(stored("rtty_freq"), "MARK");
}

// Cancel leaves the file byte for byte as it was before the dialog opened.
TEST_F(ConfigDialogTest, CancelStoresNothing)
{
    auto d = open("[ravtune]\ncomm port=COM2\n");
    QTest::mouseClick(radio(d.get(), 104), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(d.get(), 2), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(wintest::readFile(path), "[ravtune]\ncomm port=COM2\n");
}

TEST_F(ConfigDialogTest, ProfileThatCannotBeWrittenIsReportedAndTheDialogStays)
{
    // The directory does not exist, so open("") writes nothing and OK's save fails. The message
    // names the file, and the dialog stays open without accepting.
    path = dir.file("no-such-dir/RAVTUNE.INI");
    auto d = open("");
    QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("RAVTUNE.INI")));
    EXPECT_TRUE(d->isVisible());
    EXPECT_NE(d->result(), QDialog::Accepted);
}

// The warning for an address others reach shows whole, inside the dialog, over no other
// control (the Port label and the follow box are its neighbours).
TEST_F(ConfigDialogTest, TheOffLoopbackWarningShowsWholeAndCoversNothing)
{
    auto d = open("[ravtune]\nrigctld port=4532\nrigctld address=127.0.0.1\n");
    d->show();
    auto* address = findControl<QLineEdit>(d.get(), 123);
    address->selectAll();
    QTest::keyClicks(address, QStringLiteral("192.168.1.20"));
    auto* warning = findControl<QLabel>(d.get(), 124);
    ASSERT_TRUE(warning->isVisible());
    // If heightForWidth at the current width is no more than the label's height, the wrapped text
    // fits.
    EXPECT_LE(warning->heightForWidth(warning->width()), warning->height()) << "the text is cut";
    EXPECT_TRUE(d->rect().contains(warning->geometry()));
    // Each visible sibling on the same parent is checked for overlap. Hidden ones are skipped
    // because they are not drawn.
    for (QWidget* w : warning->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == warning || !w->isVisible())
            continue;
        const auto* label = qobject_cast<QLabel*>(w);
        EXPECT_FALSE(w->geometry().intersects(warning->geometry()))
            << (label ? label->text().toStdString() : std::to_string(ui::controlId(w)));
    }
}

TEST_F(ConfigDialogTest, ShareTheRadioTakesPortAndAddressAndWarnsOffLoopback)
{
    // Nothing stored: off, the usual port shown, and no sharing keys written by OK.
    {
        auto d = open("[ravtune]\ncomm port=COM1\n");
        auto* share = findControl<QCheckBox>(d.get(), 121);
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share->text(), QStringLiteral("&Share the radio with other programs"));
        EXPECT_FALSE(share->isChecked());
        // The port field shows 4532 even with nothing stored, but it is disabled while sharing is
        // off.
        EXPECT_EQ(findControl<QLineEdit>(d.get(), 122)->text(), QStringLiteral("4532"));
        EXPECT_FALSE(findControl<QLineEdit>(d.get(), 122)->isEnabled());
        EXPECT_FALSE(findControl<QLabel>(d.get(), 124)->isVisible());
        QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
        EXPECT_EQ(stored("rigctld port"), "<missing>");
        EXPECT_EQ(stored("rigctld address"), "<missing>");
    }
    // Turned on from the keyboard with another port.
    {
        auto d = open("");
        // The dialog must be the active window before Alt+S reaches it as a mnemonic.
        QApplication::setActiveWindow(d.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        QTest::keyClick(d->windowHandle(), Qt::Key_S, Qt::AltModifier);
        // A mnemonic clicks its button the way a mouse press would: pressed, then released.
        ASSERT_TRUE(QTest::qWaitFor([&] { return findControl<QCheckBox>(d.get(), 121)->isChecked(); }));
        auto* port = findControl<QLineEdit>(d.get(), 122);
        port->selectAll();
        QTest::keyClicks(port, QStringLiteral("4600"));
        QTest::keyClick(d.get(), Qt::Key_Return);
        EXPECT_EQ(stored("rigctld port"), "4600");
        EXPECT_EQ(stored("rigctld address"), "127.0.0.1");
    }
    // An address others reach shows the warning while sharing is on; off stores 0.
    {
        auto d = open("[ravtune]\nrigctld port=4532\nrigctld address=127.0.0.1\n");
        auto* share = findControl<QCheckBox>(d.get(), 121);
        auto* warning = findControl<QLabel>(d.get(), 124);
        // A stored port other than zero shows sharing as on.
        EXPECT_TRUE(share->isChecked());
        EXPECT_FALSE(warning->isVisible());
        auto* address = findControl<QLineEdit>(d.get(), 123);
        address->selectAll();
        QTest::keyClicks(address, QStringLiteral("0.0.0.0"));
        EXPECT_TRUE(warning->isVisible());
        EXPECT_TRUE(warning->text().contains(QStringLiteral("key the transmitter")));
        QTest::mouseClick(share, Qt::LeftButton);
        EXPECT_FALSE(warning->isVisible());
        QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
        EXPECT_EQ(stored("rigctld port"), "0");
    }
    // Esc keeps what was stored.
    auto d = open("[ravtune]\nrigctld port=4532\n");
    QTest::mouseClick(findControl<QCheckBox>(d.get(), 121), Qt::LeftButton);
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(stored("rigctld port"), "4532");
}

// A network port in the Device field: stored like a device; a far one is plain text
// without authentication, which OK says once; a malformed one is refused with the reason.
TEST_F(ConfigDialogTest, ANetworkDeviceIsStoredAndItsSecuritySaid)
{
    const struct {
        const char* typed;
        bool accepted;
        const char* says;  // in the one message shown; empty: no message
    } cases[] = {
        {"rfc2217://shack-pi:3001", true, "no authentication"},
        {"tcp://192.168.1.20:3002", true, "ssh -L"},
        {"rfc2217://127.0.0.1:3001", true, ""},
        {"tcp://localhost:3002", true, ""},
        {"rfc2217://shack-pi", false, "names no TCP port"},
    };
    for (const auto& c : cases) {
        ::unsetenv("RAVTUNE_COM1");
        messages.shown.clear();
        auto d = open("[ravtune]\ncomm port=COM1\n[ports]\nCOM1=/dev/ttyUSB0\n");
        auto* device = findControl<QComboBox>(d.get(), 126);
        EXPECT_TRUE(device->toolTip().contains(QStringLiteral("rfc2217://")));
        device->setFocus();
        // Selecting the text lets the typed device replace /dev/ttyUSB0 instead of being appended
        // to it.
        device->lineEdit()->selectAll();
        QTest::keyClicks(device, QString::fromLatin1(c.typed));
        QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
        EXPECT_EQ(d->result() == QDialog::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(Profile(path).find("ports", "COM1").value_or(""), c.accepted ? c.typed : "/dev/ttyUSB0") << c.typed;
        // An empty says string means no message is expected.
        ASSERT_EQ(messages.shown.size(), *c.says ? 1u : 0u) << c.typed;
        if (*c.says) {
            EXPECT_TRUE(messages.shown[0].text.contains(QLatin1String(c.says))) << messages.shown[0].text.toStdString();
        }
    }
}

// The line speed is chosen from the list as the radio's menu is set; the handshake box
// beside it. A profile that never changed them keeps no keys; a chosen speed is shown
// the next time.
TEST_F(ConfigDialogTest, SpeedAndHandshakeAreChosenAndKept)
{
    auto d = open("[ravtune]\ncomm port=COM1\n");
    auto* speed = findControl<QComboBox>(d.get(), 127);
    auto* handshake = findControl<QCheckBox>(d.get(), 128);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(handshake, nullptr);
    EXPECT_TRUE(speed->isVisible() && handshake->isVisible());
    // With nothing stored, the list shows 4800 and the handshake box is unchecked. OK without
    // changes then writes neither key.
    EXPECT_EQ(speed->currentText(), QStringLiteral("4800"));
    EXPECT_FALSE(handshake->isChecked());
    EXPECT_TRUE(d->rect().contains(speed->geometry()));
    EXPECT_LE(speed->geometry().bottom(), findControl<QPushButton>(d.get(), 1)->mapTo(d.get(), QPoint(0, 0)).y());
    QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
    EXPECT_EQ(stored("baud"), "<missing>");
    EXPECT_EQ(stored("handshake"), "<missing>");

    // open("") keeps the file from the previous OK. Reassigning d destroys the earlier dialog.
    d = open("");
    speed = findControl<QComboBox>(d.get(), 127);
    speed->setFocus();
    // Down the list from 4800: 9600, 19200.
    QTest::keyClick(speed, Qt::Key_Down);
    QTest::keyClick(speed, Qt::Key_Down);
    EXPECT_EQ(speed->currentText(), QStringLiteral("19200"));
    QTest::mouseClick(findControl<QCheckBox>(d.get(), 128), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(d.get(), 1), Qt::LeftButton);
    EXPECT_EQ(stored("baud"), "19200");
    EXPECT_EQ(stored("handshake"), "1");

    d = open("");
    EXPECT_EQ(findControl<QComboBox>(d.get(), 127)->currentText(), QStringLiteral("19200"));
    EXPECT_TRUE(findControl<QCheckBox>(d.get(), 128)->isChecked());
    // The stored keys are read back as a line setting of 19200 baud, 1 stop bit and hardware
    // handshake.
    const radiolink::LineSpeed line = readLineSpeed(Profile(path));
    EXPECT_EQ(line.baud, 19200);
    EXPECT_EQ(line.stopBits(), 1);
    EXPECT_TRUE(line.hardwareHandshake);
}
