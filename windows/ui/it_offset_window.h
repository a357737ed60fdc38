#pragma once

#include "windows/it_offset.h"
#include "windows/ui/popup_window.h"

class QLineEdit;
class QScrollBar;

namespace ravtune::session {
class RadioSession;
}

namespace ravtune::windows {

// "Set IT Offset": a slider from -1200 to +1200 Hz in 10 Hz steps (or over the radio's
// own range, -9990 to +9990 Hz on most later radios). OK (or Enter)
// steps the radio from the start offset to the chosen one ("ru;"/"rd;" 65 ms apart,
// or "RC;" for zero) and closes; Cancel (or Esc) closes without sending. However it
// closes, it emits itOffsetChosen with the chosen offset, which the frame stores in
// the tuning window. Modeless; one per request.
class ItOffsetWindow : public PopupWindow {
    Q_OBJECT
public:
    // startOffsetHz: the tuning window's offset text as a number (itOffsetFromText).
    // limitHz: how far the slider reaches either way.
    ItOffsetWindow(session::RadioSession& session, int startOffsetHz, QWidget* parent = nullptr,
                   int limitHz = kItOffsetLimitHz);

    int currentOffset() const { return current_; }
    QScrollBar* slider() const { return slider_; }

    void zero();
    void ok();

Q_SIGNALS:
    void itOffsetChosen(int hz);

protected:
    void enterPressed() override { ok(); }
    void closeEvent(QCloseEvent* event) override;

private:
    void showOffset();

    session::RadioSession& session_;
    int start_;
    int current_;
    bool reported_ = false;
    QLineEdit* text_;
    QScrollBar* slider_;
};

}  // namespace ravtune::windows
