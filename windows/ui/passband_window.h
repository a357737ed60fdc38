#pragma once

#include "radiolink/radio_model.h"
#include "windows/passband.h"
#include "windows/ui/popup_window.h"

class QScrollBar;

namespace ravtune::windows {

// "Set Hi Cut", "Set Lo Cut" or "Set Passband": a slider from "Wide" (0) to "Narrow"
// (31 on the TS-940S, 20 otherwise). "Preset" hands the value to the frame; "Set ON"
// (or Enter) hands it over and asks for the tuning window's check box to be checked;
// both leave the window open. "Close" (or Esc) sends nothing. The windows never talk
// to the radio. Modeless; one per request.
class PassbandWindow : public PopupWindow {
    Q_OBJECT
public:
    // value: the tuning window's current value of this kind.
    PassbandWindow(PassbandKind kind, const radiolink::RadioModel& model, int value, QWidget* parent = nullptr);

    PassbandKind kind() const { return kind_; }
    QScrollBar* slider() const { return slider_; }

    void preset();
    void setOn();

Q_SIGNALS:
    // Every Preset (setOn false) and Set ON (setOn true), for any kind.
    void valueChosen(int value, bool setOn);
    // Set ON by kind: store the value and check the matching box (268, 269, 270).
    void hiCutSet(int value);
    void loCutSet(int value);
    void passbandSet(int value);
    // Preset by kind: store the value only.
    void hiCutPreset(int value);
    void loCutPreset(int value);
    void passbandPreset(int value);

protected:
    void enterPressed() override { setOn(); }

private:
    void report(bool on);

    PassbandKind kind_;
    QScrollBar* slider_;
};

}  // namespace ravtune::windows
