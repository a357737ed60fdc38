/*
 * Builds the words and the widget for the panel shown while no radio answers. noRadioText composes
 * a heading and a body from a RadioWait and the model table. NoRadioPanel lays out an icon, two
 * plain-text labels and a configuration button, and fills the labels from that text each time
 * showWaiting is called. The button only raises configureRequested, and what it opens is up to
 * whoever connects to it.
 */
#include "app/no_radio_panel.h"

#include "radiolink/network_address.h"
#include "radiolink/radio_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <map>
#include <vector>

namespace ravtune::app {

namespace {

// Joins model names with commas, reading each name as Latin-1.
QString names(const std::vector<std::string_view>& models)
{
    QStringList out;
    for (std::string_view m : models)
        out << QString::fromLatin1(m.data(), static_cast<qsizetype>(m.size()));
    return out.join(QStringLiteral(", "));
}

// Which radios are fixed at 4800 baud, which set their speed in a menu (grouped by the
// fastest they offer) and which want RTS/CTS, as the model table has them.
QString radiosByLine()
{
    std::vector<std::string_view> fixed, handshake;
    std::map<int, std::vector<std::string_view>> menu;
    // Each radio lands in exactly one speed list and, separately, in the handshake list too.
    for (const radiolink::RadioModel& m : radiolink::radioModels()) {
        if (m.code == 0)
            continue;  // the common row is no radio
        if (m.line.maxBaud <= 4800)
            fixed.push_back(m.name);
        else
            menu[m.line.maxBaud].push_back(m.name);
        if (m.line.hardwareHandshake)
            handshake.push_back(m.name);
    }
    QString text = QStringLiteral("Fixed at 4800 baud: %1.").arg(names(fixed));
    if (!menu.empty()) {
        QStringList groups;
        // The map is ordered by baud, so the groups read from the slowest maximum to the fastest,
        // as in "A (up to 9600 baud); B (up to 57600 baud)".
        for (const auto& [baud, models] : menu)
            groups << QStringLiteral("%1 (up to %2 baud)").arg(names(models)).arg(baud);
        text += QStringLiteral(" Set in the radio's menu: %1.").arg(groups.join(QStringLiteral("; ")));
    }
    if (!handshake.empty())
        text += QStringLiteral(" RTS/CTS handshake: %1.").arg(names(handshake));
    return text;
}

}  // namespace

NoRadioText noRadioText(const RadioWait& wait)
{
    const QString port = QString::fromStdString(wait.portName);
    const QString device = QString::fromStdString(wait.device);
    const bool network = radiolink::isNetworkDeviceName(wait.device);
    NoRadioText out;
    // There are three headings: the port name alone when there is no device, the network address
    // first for a network device, and otherwise the port with the device in parentheses.
    if (device.isEmpty())
        out.heading = QStringLiteral("Waiting for the radio on %1").arg(port);
    else if (network)
        out.heading = QStringLiteral("Waiting for the radio at the network address %1 (%2)").arg(device, port);
    else
        out.heading = QStringLiteral("Waiting for the radio on %1 (%2)").arg(port, device);

    QStringList body;
    if (wait.state == radiolink::LinkState::PortGone) {
        QString why = QStringLiteral("The port cannot be opened");
        why += wait.openFailure.empty() ? QStringLiteral(".")
                                        : QStringLiteral(": %1").arg(QString::fromStdString(wait.openFailure));
        // A failure text that already ends in a period gets no second one, so "Permission denied"
        // gives "The port cannot be opened: Permission denied.".
        if (!why.endsWith(QLatin1Char('.')))
            why += QLatin1Char('.');
        body << why + QStringLiteral(" Ravtune tries it again every 2 seconds.");
    } else {
        body << QStringLiteral("The port is open but no radio answers. Ravtune asks every 2 seconds and opens the "
                               "tuning window as soon as the radio answers.");
    }
    if (network)
        body << QStringLiteral("Check that the serial server at that address is running and reaches this computer, "
                               "that the radio is turned on, and that its cable is connected to the server's port.");
    else
        body << QStringLiteral("Check that the radio is turned on and that its cable (or USB adapter) is connected "
                               "to this port.");

    const QString line = QString::fromStdString(wait.speed.description());
    if (network && wait.device.starts_with("tcp://"))
        body << QStringLiteral("The serial server must set its port, and the radio its computer interface, to %1.")
                    .arg(line);
    else if (network)
        // RFC 2217: the link asks the server for 4800 8N2 whatever the configured speed.
        body << QStringLiteral("The radio's computer interface must be set to %1, which Ravtune asks the serial "
                               "server to set on its port.")
                    .arg(QString::fromStdString(radiolink::LineSpeed{}.description()));
    else
        body << QStringLiteral("The radio's computer interface must be set to %1, as chosen in the configuration.")
                    .arg(line);
    body << radiosByLine();
    // Paragraphs are separated by newlines, which the plain-text label shows as line breaks.
    out.body = body.join(QLatin1Char('\n'));
    return out;
}

NoRadioPanel::NoRadioPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("noRadioPanel"));
    setFrameShape(QFrame::StyledPanel);
    // The frame paints its own background, so the panel is opaque.
    setAutoFillBackground(true);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("noRadioHeading"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    heading_->setWordWrap(true);
    // Plain text keeps port names and failure messages from being read as rich text.
    heading_->setTextFormat(Qt::PlainText);
    body_ = new QLabel(this);
    body_->setObjectName(QStringLiteral("noRadioText"));
    body_->setWordWrap(true);
    body_->setTextFormat(Qt::PlainText);
    // The body can be selected with the mouse, so its text can be copied.
    body_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    configure_ = new QPushButton(QStringLiteral("Serial Port &Configuration..."), this);
    configure_->setObjectName(QStringLiteral("noRadioConfigure"));
    connect(configure_, &QPushButton::clicked, this, &NoRadioPanel::configureRequested);

    auto* texts = new QVBoxLayout;
    texts->addWidget(heading_);
    texts->addWidget(body_);
    auto* button = new QHBoxLayout;
    button->addWidget(configure_);
    button->addStretch();
    texts->addLayout(button);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    // The texts column gets stretch 1, so it takes the extra width beside the icon.
    layout->addLayout(texts, 1);
}

void NoRadioPanel::showWaiting(const RadioWait& wait)
{
    // The text is rebuilt on each call, so a changed state or port shows at once.
    const NoRadioText text = noRadioText(wait);
    heading_->setText(text.heading);
    body_->setText(text.body);
    // The heading also serves as the panel's accessible name.
    setAccessibleName(text.heading);
    QFrame::show();
}

}  // namespace ravtune::app
