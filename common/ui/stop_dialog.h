#pragma once

#include <QDialog>

class QPushButton;

namespace ravtune::ui {

// The small modeless STOP box shown while a scan ("S1", caption "Scan") or an
// autoscroll ("S2", caption "Autoscroll") runs. STOP (button id 1, the default button,
// so Enter works too), Esc and the close box (Alt+F4) all emit stopRequested() once
// and close the box.
class StopDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Scan, Autoscroll };
    StopDialog(Kind kind, QWidget* parent);
    QPushButton* stopButton() const { return stop_; }

Q_SIGNALS:
    void stopRequested();

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void place();

    Kind kind_;
    QPushButton* stop_;
    bool stopped_ = false;
};

}  // namespace ravtune::ui
