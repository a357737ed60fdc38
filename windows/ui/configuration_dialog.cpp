/*
 * Builds the configuration dialog from dialog-unit rectangles on a fixed-size page inside a scroll
 * area, with OK and Cancel on a separate strip below it. The constructor reads the profile into
 * opened_, shows it with showForm, and only then connects the per-port device switching. form()
 * reads the controls back on top of a copy of opened_, so fields with no control keep their stored
 * values. accept() writes that form, stays open if the write fails, and otherwise explains an
 * environment override or a network-device notice before closing. showDeviceInUse records a device
 * given for this run so that form() does not store it by accident.
 */
#include "windows/ui/configuration_dialog.h"

#include "windows/ui/place_control.h"
#include "radiolink/line_speed.h"
#include "radiolink/port_names.h"
#include "radiolink/serial_devices.h"
#include "common/ui/accessible_roles.h"
#include "common/ui/dialog_units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ravtune::windows {

namespace {

template <class T>
T* place(T* control, int id, const QRect& rect)
{
    // This thin wrapper lets every control below be placed with a dialog-unit QRect from
    // ui::dluRect.
    return placeControl(control, id, rect);
}

// Radio button geometry inside its group box, in dialog units relative to the box.
QRadioButton* radio(QGroupBox* group, int id, const char* text, int x, int y, int w)
{
    // Each button is parented to its group box, so Qt's auto-exclusive radio buttons turn off only
    // the other buttons in that box. Port, country and RTTY choices therefore do not interfere
    // with one another.
    return place(new QRadioButton(QLatin1String(text), group), id, ui::dluRect(x, y, w, 10));
}

// The environment's device for a COM name (RAVTUNE_COM1, ...); empty when none is set.
std::string environmentDevice(int port)
{
    // For example, port 3 looks up "COM3".
    return radiolink::environmentDeviceForPort("COM" + std::to_string(port));
}

// What an empty Device field stands for: the device the port opens without a choice.
QString deviceWithoutChoice(int port)
{
    const std::string name = "COM" + std::to_string(port);
    const QString device = QString::fromStdString(radiolink::deviceForPort(name));
    // The placeholder text says where the default comes from. An environment variable wins over
    // the port's standard device.
    if (!environmentDevice(port).empty())
        return device + QStringLiteral(" (set by RAVTUNE_") + QString::fromStdString(name) + QLatin1Char(')');
    return device + QStringLiteral(" (") + QString::fromStdString(name) + QStringLiteral("'s standard device)");
}

// The page above OK and Cancel.
constexpr int kPageHeight = ui::dluY(230);
// Room kept for the window's title bar and frame, which the screen's area must hold too.
constexpr int kFrameRoom = 48;

}  // namespace

void ConfigurationDialog::fitToScreen(QScrollArea* scroll)
{
    // The parent's screen is used when there is one, so the dialog fits the monitor its window is
    // on.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int wholeHeight = ui::dluY(250);
    // With no screen at all, room is set to the whole height, and the dialog takes its normal
    // fixed size.
    const int room = screen ? screen->availableGeometry().height() - kFrameRoom : wholeHeight;
    if (room >= wholeHeight) {
        setFixedSize(ui::dluX(236), wholeHeight);
        return;
    }
    // Too short: the page scrolls, its bar beside it, and the dialog takes what there is.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    // The added bar width keeps the page from being clipped by the always-on scroll bar. The
    // height never goes below the button strip plus 40 dialog units of page. For example, a screen
    // whose available height is 700 px gives room 652, which is used if it is above that floor.
    setFixedSize(ui::dluX(236) + bar, std::max(room, wholeHeight - kPageHeight + ui::dluY(40)));
}

void ConfigurationDialog::showDeviceInUse(const std::string& device)
{
    if (device.empty())
        return;
    runDevice_ = device;
    setDeviceText(device);
}

ConfigurationDialog::ConfigurationDialog(Profile& profile, QWidget* parent)
    : QDialog(parent), profile_(profile)
{
    ui::installProgramAccessibility();
    setObjectName(QStringLiteral("CFG"));
    setWindowTitle(QStringLiteral("Ravtune Configuration"));
    // The controls lie on a page that scrolls when the screen is too short for it (a
    // laptop at twice the scale); OK and Cancel stay in sight below it.
    auto* page = new QWidget;
    // The page keeps its full height, so the scroll area's scroll range is the part of the page
    // that does not fit.
    page->setFixedSize(ui::dluX(236), kPageHeight);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without NoFocus, Tab would stop on the scroll area itself between the page's controls and
    // the buttons.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(page);
    auto* buttons = new QWidget(this);
    // The strip's height is the dialog's full height minus the page, so the two together make the
    // unscrolled size.
    buttons->setFixedSize(ui::dluX(236), ui::dluY(250) - kPageHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    // This runs after both widgets are in the layout, because it may change the scroll area's bar
    // policies.
    fitToScreen(scroll);
    // The control that takes the focus comes into view, however it got it.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll, page](QWidget*, QWidget* now) {
        // Focus moving to OK, Cancel or another window is ignored. Only controls on the page are
        // scrolled into view.
        if (now && page->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });

    auto* port = place(new QGroupBox(QStringLiteral("Comm Port"), page), 101, ui::dluRect(8, 6, 76, 70));
    ports_[0] = radio(port, 103, "COM1", 10, 12, 50);
    ports_[1] = radio(port, 102, "COM2", 10, 26, 50);
    ports_[2] = radio(port, 104, "COM3", 10, 40, 50);
    ports_[3] = radio(port, 105, "COM4", 10, 54, 50);

    auto* memoryLabel =
        place(new QLabel(QStringLiteral("Default Memory Filename:"), page), -1, ui::dluRect(94, 8, 134, 10));
    memoryFile_ = place(new QLineEdit(page), 110, ui::dluRect(94, 20, 70, 12));
    memoryLabel->setBuddy(memoryFile_);
    memoryFile_->setMaxLength(12);
    memoryFile_->setAccessibleName(QStringLiteral("Default memory filename"));

    auto* utcLabel = place(new QLabel(QStringLiteral("Local Time = UTC"), page), 111, ui::dluRect(94, 40, 66, 10));
    // Typed hours as ever, or "auto" (the computer's time zone) chosen from the list.
    utcOffset_ = place(new QComboBox(page), 112, ui::dluRect(162, 38, 40, 12));
    utcOffset_->setEditable(true);
    // NoInsert stops a typed offset from being added to the list. The typed text is still read
    // back by form() through currentText().
    utcOffset_->setInsertPolicy(QComboBox::NoInsert);
    utcOffset_->addItem(QStringLiteral("auto"));
    // This adds 27 hour values from -12 to 14 after "auto".
    for (int hours = -12; hours <= 14; ++hours)
        utcOffset_->addItem(QString::number(hours));
    utcOffset_->lineEdit()->setMaxLength(4);
    utcLabel->setBuddy(utcOffset_);
    // A combo box is otherwise heard by its value ("auto").
    ui::setSpokenName(utcOffset_, QStringLiteral("Local time = UTC plus hours"));
    utcOffset_->setToolTip(QStringLiteral("auto: the computer's time zone, daylight saving included"));
    auto* note = place(new QLabel(QStringLiteral("(For the Americas, this will be negative (eg. PST= -8)."), page), -1,
                       ui::dluRect(94, 54, 134, 20));
    note->setWordWrap(true);

    auto* country = place(new QGroupBox(QStringLiteral("Ham Country"), page), 106, ui::dluRect(8, 82, 76, 44));
    usa_ = radio(country, 107, "USA", 10, 12, 50);
    canada_ = radio(country, 108, "Canada", 10, 26, 56);

    auto* rtty = place(new QGroupBox(QStringLiteral("Rtty Tuning Frequency"), page), 114, ui::dluRect(94, 82, 134, 44));
    rtty_[0] = radio(rtty, 116, "Mark", 10, 12, 50);
    rtty_[1] = radio(rtty, 117, "Space", 10, 26, 50);
    rtty_[2] = radio(rtty, 118, "Mid", 70, 12, 50);
    rtty_[3] = radio(rtty, 119, "Carrier", 70, 26, 56);

    fastLink_ = place(new QCheckBox(QStringLiteral("&Fast link (stop waiting when the reply is complete)"), page), 120,
                      ui::dluRect(8, 132, 220, 10));

    // Sharing the radio: the rigctld-compatible network server.
    shareRadio_ = place(new QCheckBox(QStringLiteral("&Share the radio with other programs"), page), 121,
                        ui::dluRect(8, 146, 150, 10));
    auto* portLabel = place(new QLabel(QStringLiteral("Port:"), page), -1, ui::dluRect(160, 147, 20, 10));
    rigctldPort_ = place(new QLineEdit(page), 122, ui::dluRect(182, 145, 46, 12));
    portLabel->setBuddy(rigctldPort_);
    rigctldPort_->setAccessibleName(QStringLiteral("Sharing port"));
    rigctldPort_->setMaxLength(5);
    auto* addressLabel = place(new QLabel(QStringLiteral("Address:"), page), -1, ui::dluRect(18, 161, 34, 10));
    rigctldAddress_ = place(new QLineEdit(page), 123, ui::dluRect(54, 159, 80, 12));
    addressLabel->setBuddy(rigctldAddress_);
    rigctldAddress_->setAccessibleName(QStringLiteral("Sharing address"));
    rigctldAddress_->setMaxLength(64);
    // Its own row under the address, across the dialog (two lines): beside the address
    // it was cut short and ran into the Port label above. The rows below moved down
    // into the room the dialog had under them, so it is no taller.
    openWarning_ = place(new QLabel(QStringLiteral("Not a loopback address: anyone who reaches it can tune the "
                                                   "radio and key the transmitter."),
                                    page),
                         124, ui::dluRect(18, 172, 210, 16));
    openWarning_->setWordWrap(true);
    // This enables the port and address only while sharing is on. The warning appears only when
    // sharing is on and the trimmed address is not a loopback address.
    const auto follow = [this] {
        rigctldPort_->setEnabled(shareRadio_->isChecked());
        rigctldAddress_->setEnabled(shareRadio_->isChecked());
        openWarning_->setVisible(shareRadio_->isChecked() &&
                                 !isLoopbackAddress(rigctldAddress_->text().trimmed().toStdString()));
    };
    // Both the checkbox and every edit of the address re-run the same rule, so the warning follows
    // each keystroke.
    connect(shareRadio_, &QCheckBox::toggled, this, follow);
    connect(rigctldAddress_, &QLineEdit::textChanged, this, follow);


    followRadio_ = place(new QCheckBox(QStringLiteral("Follow the &radio (show front-panel changes)"), page), 125,
                         ui::dluRect(8, 189, 220, 10));

    auto* deviceLabel = place(new QLabel(QStringLiteral("&Device:"), page), -1, ui::dluRect(8, 203, 30, 10));
    device_ = place(new QComboBox(page), 126, ui::dluRect(40, 201, 188, 14));
    device_->setEditable(true);
    device_->setInsertPolicy(QComboBox::NoInsert);
    deviceLabel->setBuddy(device_);
    ui::setSpokenName(device_, QStringLiteral("Device"));
    device_->setToolTip(QStringLiteral(
        "A serial device, or a port served over the network by ser2net: rfc2217://HOST:PORT or tcp://HOST:PORT.\n"
        "These are plain text with no authentication: keep ser2net on 127.0.0.1 and reach it through ssh -L."));
    for (const radiolink::SerialDevice& d : radiolink::serialDevices())
        device_->addItem(QString::fromStdString(radiolink::deviceLabel(d)), QString::fromStdString(d.path));

    // The line as the radio's menu sets it: 8N2 at 4800 baud and below, 8N1 above.
    auto* speedLabel = place(new QLabel(QStringLiteral("S&peed:"), page), -1, ui::dluRect(8, 218, 30, 10));
    speed_ = place(new QComboBox(page), 127, ui::dluRect(40, 216, 60, 14));
    speedLabel->setBuddy(speed_);
    ui::setSpokenName(speed_, QStringLiteral("Speed"));
    for (int baud : radiolink::lineSpeeds())
        speed_->addItem(QString::number(baud), baud);
    handshake_ = place(new QCheckBox(QStringLiteral("RTS/CTS &handshake"), page), 128, ui::dluRect(110, 218, 118, 10));

    // The rectangle is given in whole-dialog units and moved up by the page height, because the
    // button strip starts where the page ends.
    auto* ok = place(new QPushButton(QStringLiteral("OK"), buttons), 1,
                     ui::dluRect(52, 231, 50, 16).translated(0, -kPageHeight));
    ok->setDefault(true);
    auto* cancel = place(new QPushButton(QStringLiteral("Cancel"), buttons), 2,
                         ui::dluRect(134, 231, 50, 16).translated(0, -kPageHeight));
    connect(ok, &QPushButton::clicked, this, &ConfigurationDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &ConfigurationDialog::reject);

    // opened_ is kept after this call. form() starts from it, and accept() compares the chosen
    // device with it.
    opened_ = readConfigurationForm(profile_);
    showForm(opened_);
    // A stored port outside 1..4 leaves every port radio unchecked, so the placeholder describes
    // COM1.
    const int shownPort = opened_.port >= 1 && opened_.port <= 4 ? opened_.port : 1;
    device_->lineEdit()->setPlaceholderText(deviceWithoutChoice(shownPort));
    // This explicit call sets the initial enabled and warning state. showForm's setChecked and
    // setText send no signal when the value does not change, for example sharing stored as off.
    follow();
    // Each COM name keeps its own device: choosing another name shows the one stored for it.
    for (int i = 0; i < 4; ++i) {
        // The handlers are connected after showForm, so checking the stored port does not replace
        // the form's device with the one stored under that COM name. toggled also fires for the
        // button being turned off, which is ignored.
        connect(ports_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            // When no device is stored for that name, the field is emptied and the placeholder for
            // that port shows through.
            setDeviceText(profile_.find("ports", "COM" + std::to_string(i + 1)).value_or(""));
            device_->lineEdit()->setPlaceholderText(deviceWithoutChoice(i + 1));
        });
    }
}

void ConfigurationDialog::setDeviceText(const std::string& path)
{
    // Items carry the device path as data and a label as text. A path that matches an item selects
    // it; any other path is shown as typed text.
    const int listed = device_->findData(QString::fromStdString(path));
    if (listed >= 0)
        device_->setCurrentIndex(listed);
    else
        device_->setEditText(QString::fromStdString(path));
}

std::string ConfigurationDialog::devicePath() const
{
    // A listed device is stored by its path, not by the label shown for it.
    const QString text = device_->currentText().trimmed();
    // Text that equals an item's label is turned back into that item's path. Anything else, such
    // as a typed URL, is returned trimmed as it is.
    const int listed = device_->findText(text);
    return (listed >= 0 ? device_->itemData(listed).toString() : text).toStdString();
}

void ConfigurationDialog::showForm(const ConfigurationForm& form)
{
    using Country = ConfigurationForm::Country;
    // A port outside 1..4 leaves the radios untouched.
    if (form.port >= 1 && form.port <= 4)
        ports_[form.port - 1]->setChecked(true);
    memoryFile_->setText(QString::fromStdString(form.memoryFile));
    utcOffset_->setEditText(QString::fromStdString(form.utcOffset));
    usa_->setChecked(form.country == Country::Usa);
    canada_->setChecked(form.country == Country::Canada);
    // Rtty values 1 to 4 map to rtty_[0] to rtty_[3] (Mark, Space, Mid, Carrier). None leaves all
    // four unchecked.
    if (form.rtty != ConfigurationForm::Rtty::None)
        rtty_[static_cast<int>(form.rtty) - 1]->setChecked(true);
    fastLink_->setChecked(form.fastLink);
    followRadio_->setChecked(form.followRadio);
    setDeviceText(form.portDevice);
    shareRadio_->setChecked(form.shareRadio);
    rigctldPort_->setText(QString::fromStdString(form.rigctldPort));
    rigctldAddress_->setText(QString::fromStdString(form.rigctldAddress));
    // If the stored speed, after lineSpeedOrDefault, is not among the offered speeds, findData
    // gives -1, and max selects the first speed.
    speed_->setCurrentIndex(std::max(0, speed_->findData(radiolink::lineSpeedOrDefault(form.baud))));
    handshake_->setChecked(form.hardwareHandshake);
}

ConfigurationForm ConfigurationDialog::form() const
{
    using Country = ConfigurationForm::Country;
    // Starting from opened_ carries over every field that has no control here.
    ConfigurationForm f = opened_;
    // No checked port gives port 0.
    f.port = 0;
    for (int i = 0; i < 4; ++i) {
        if (ports_[i]->isChecked())
            f.port = i + 1;
    }
    f.memoryFile = memoryFile_->text().toStdString();
    f.utcOffset = utcOffset_->currentText().toStdString();
    // Neither radio checked gives Country::None.
    f.country = usa_->isChecked() ? Country::Usa : canada_->isChecked() ? Country::Canada : Country::None;
    f.rtty = ConfigurationForm::Rtty::None;
    for (int i = 0; i < 4; ++i) {
        if (rtty_[i]->isChecked())
            f.rtty = static_cast<ConfigurationForm::Rtty>(i + 1);
    }
    f.fastLink = fastLink_->isChecked();
    f.followRadio = followRadio_->isChecked();
    f.portDevice = devicePath();
    // The device given for this run alone is not stored unless it is chosen anew.
    if (!runDevice_.empty() && f.portDevice == runDevice_)
        f.portDevice = opened_.portDevice;
    f.shareRadio = shareRadio_->isChecked();
    f.rigctldPort = rigctldPort_->text().trimmed().toStdString();
    f.rigctldAddress = rigctldAddress_->text().trimmed().toStdString();
    // The speed combo stores each baud rate as item data, so this reads the number rather than the
    // label.
    f.baud = speed_->currentData().toInt();
    f.hardwareHandshake = handshake_->isChecked();
    return f;
}

void ConfigurationDialog::accept()
{
    std::string error;
    if (!writeConfigurationForm(profile_, form(), &error)) {
        // The dialog stays open with the user's choices, so they can retry or cancel.
        messageBox_(this, {QMessageBox::Critical, QStringLiteral("ERROR"), QString::fromStdString(error)});
        return;
    }
    // Otherwise the new choice would look taken while the port stays on the old device.
    const ConfigurationForm chosen = form();
    // With port 0 no environment variable is looked up.
    const std::string environment = chosen.port >= 1 ? environmentDevice(chosen.port) : std::string();
    if (!environment.empty() && !chosen.portDevice.empty() && chosen.portDevice != environment) {
        const QString name = QStringLiteral("RAVTUNE_COM") + QString::number(chosen.port);
        messageBox_(this, {QMessageBox::Information, QStringLiteral("Device"),
                           name + QStringLiteral(" in the environment names ") + QString::fromStdString(environment) +
                               QStringLiteral("; Ravtune uses that device while it is set. ") +
                               QString::fromStdString(chosen.portDevice) +
                               QStringLiteral(" is stored and used once it is not.")});
    }
    // A network notice is shown only when the device differs from the one the dialog opened with.
    if (chosen.portDevice != opened_.portDevice) {
        if (const std::string notice = networkDeviceNotice(chosen.portDevice); !notice.empty())
            messageBox_(this, {QMessageBox::Information, QStringLiteral("Device"), QString::fromStdString(notice)});
    }
    QDialog::accept();
}

}  // namespace ravtune::windows
