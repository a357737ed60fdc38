#pragma once

#include "windows/ui/popup_window.h"
#include "windows/utc_clock.h"

class QLineEdit;

namespace ravtune::session {
class RadioSession;
}

namespace ravtune::windows {

// "Set R-5000 Clocks": reads the radio's two clocks when created ("CK1;", "CK2;"),
// shows them beside the computer's time, fills clock 1 from local time ("<Local")
// and clock 2 from UTC ("UTC>"), and on OK (or Enter) writes back the clocks whose
// box was changed, then closes. Cancel (or Esc) sends nothing. Modeless; the frame
// creates one per request and shows it.
class ClocksWindow : public PopupWindow {
    Q_OBJECT
public:
    ClocksWindow(session::RadioSession& session, UtcOffset utcOffset, QWidget* parent = nullptr);

    void fillLocal();
    void fillUtc();
    // Checks the changed boxes, sends them and closes; a time that is not hh:mm is
    // reported and nothing is sent.
    void ok();

protected:
    void enterPressed() override { ok(); }

private:
    session::RadioSession& session_;
    UtcClock utc_;
    QLineEdit* clock1_;
    QLineEdit* clock2_;
    QLineEdit* system_;
};

}  // namespace ravtune::windows
