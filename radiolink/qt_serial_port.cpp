#include "radiolink/qt_serial_port.h"

#include <QFileInfo>
#include <QSerialPort>

namespace ravtune::radiolink {

namespace {

// A device that has gone: a USB adapter pulled gives ResourceError; a pseudo-terminal
// whose other end closed gives ReadError on every read.
bool gone(QSerialPort::SerialPortError e)
{
    return e == QSerialPort::ResourceError || e == QSerialPort::ReadError;
}

std::string reasonFor(QSerialPort::SerialPortError e, const std::string& device, const QString& text)
{
    switch (e) {
    case QSerialPort::DeviceNotFoundError:
        return "No such device: " + device + ".";
    case QSerialPort::PermissionError: {
        if (QFileInfo::exists(QString::fromStdString(device)))
            return "Permission denied or port in use: " + device +
                   ". If another program is not using it, add your user to the 'dialout' group and log in again.";
        return "No such device: " + device + ".";
    }
    case QSerialPort::OpenError:
        return "The port is already open: " + device + ".";
    default:
        return device + ": " + text.toStdString();
    }
}

}  // namespace

QtSerialPort::QtSerialPort() : port_(std::make_unique<QSerialPort>()) {}

QtSerialPort::~QtSerialPort()
{
    close();
}

std::unique_ptr<QtSerialPort> QtSerialPort::open(const std::string& device, OpenError* error, LineSpeed speed)
{
    auto fail = [&](std::string why) -> std::unique_ptr<QtSerialPort> {
        if (error)
            error->reason = std::move(why);
        return nullptr;
    };
    if (device.empty())
        return fail("The port name does not name a serial device.");
    std::unique_ptr<QtSerialPort> p(new QtSerialPort);
    p->port_->setPortName(QString::fromStdString(device));
    p->port_->setBaudRate(speed.baud);
    p->port_->setDataBits(QSerialPort::Data8);
    p->port_->setParity(QSerialPort::NoParity);
    p->port_->setStopBits(speed.stopBits() == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    // The older radios' interfaces have no handshake wiring; several later ones want RTS/CTS.
    p->port_->setFlowControl(speed.hardwareHandshake ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    if (!p->port_->open(QIODevice::ReadWrite))
        return fail(reasonFor(p->port_->error(), device, p->port_->errorString()));
    // QSerialPort keeps bytes in its own buffer; bound it so an unread flood cannot grow forever.
    p->port_->setReadBufferSize(4096);
    return p;
}

bool QtSerialPort::write(std::string_view bytes)
{
    if (!isOpen())
        return false;
    if (bytes.empty())
        return true;
    const qint64 n = port_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Hands the bytes to the driver; the driver's queue sends them while we wait.
    port_->waitForBytesWritten(100);
    if (gone(port_->error()) || port_->error() == QSerialPort::WriteError)
        lost_ = true;
    return n == static_cast<qint64>(bytes.size());
}

std::string QtSerialPort::readAvailable()
{
    if (!isOpen())
        return {};
    // Without an event loop the driver's bytes reach QSerialPort only through a wait.
    while (port_->waitForReadyRead(0)) {
    }
    if (gone(port_->error()))
        lost_ = true;
    const QByteArray data = port_->readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

void QtSerialPort::waitForBytes(Clock& clock, int timeoutMs)
{
    if (timeoutMs <= 0)
        return;
    if (!isOpen() || lost_) {
        clock.sleepMs(timeoutMs);
        return;
    }
    // Sleeps in poll() on the descriptor until the driver has bytes or the time is up.
    const std::int64_t start = clock.nowMs();
    const bool ready = port_->waitForReadyRead(timeoutMs);
    if (gone(port_->error()))
        lost_ = true;
    // A hung-up descriptor is ready at once with nothing to read; the rest of the
    // wait is slept so that it cannot turn into a busy loop.
    if (!ready || lost_) {
        if (const std::int64_t left = timeoutMs - (clock.nowMs() - start); left > 0)
            clock.sleepMs(static_cast<int>(left));
    }
}

void QtSerialPort::clearErrors()
{
    if (gone(port_->error()))
        lost_ = true;
    port_->clearError();
}

void QtSerialPort::close()
{
    if (port_ && port_->isOpen())
        port_->close();
}

bool QtSerialPort::isOpen() const
{
    return port_ && port_->isOpen();
}

}  // namespace ravtune::radiolink
