#pragma once

#include <QDialog>

class QPushButton;

namespace ravtune::ui {

// The small modeless STOP box shown while a scan ("S1", caption "Scan") or an
// autoscroll ("S2", caption "Autoscroll") runs. Pressing STOP (button id 1, the
// default button, so Enter works too) emits stopRequested() and closes the box.
class StopDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Scan, Autoscroll };
    StopDialog(Kind kind, QWidget* parent);
    QPushButton* stopButton() const { return stop_; }

Q_SIGNALS:
    void stopRequested();

protected:
    void reject() override;  // Esc does not stop; only the STOP button does

private:
    QPushButton* stop_;
};

}  // namespace ravtune::ui
