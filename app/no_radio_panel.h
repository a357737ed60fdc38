#pragma once

#include "radiolink/connection_keeper.h"
#include "radiolink/line_speed.h"

#include <QFrame>
#include <QString>

#include <string>

class QLabel;
class QPushButton;

namespace ravtune::app {

// What the program waits on when the start found no radio.
struct RadioWait {
    std::string portName;     // "COM1"
    std::string device;       // "/dev/ttyUSB0", "tcp://host:4000"; empty when the port name is not one
    radiolink::LinkState state = radiolink::LinkState::NotAnswering;
    std::string openFailure;  // why the port did not open (PortGone)
    radiolink::LineSpeed speed;  // as the configuration sets the line
};

struct NoRadioText {
    QString heading;  // "Waiting for the radio on COM1 (/dev/ttyUSB0)"
    QString body;     // what is going on, what to check, the line the radio must be set to
};

// The panel's words: where the program waits, why, and what a person checks; the line's
// settings from the configuration and which radios set them in their menu from the
// model table.
NoRadioText noRadioText(const RadioWait& wait);

// Shown across the top of the frame while no radio has answered since the start: what
// is going on and what to do, with a button to the configuration.
class NoRadioPanel : public QFrame {
    Q_OBJECT
public:
    explicit NoRadioPanel(QWidget* parent = nullptr);

    // Says what the program waits on, and shows the panel.
    void showWaiting(const RadioWait& wait);

Q_SIGNALS:
    void configureRequested();

private:
    QLabel* heading_;
    QLabel* body_;
    QPushButton* configure_;
};

}  // namespace ravtune::app
