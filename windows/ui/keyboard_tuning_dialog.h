#pragma once

#include "windows/keyboard_entry.h"
#include "windows/ui/message_box.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QLineEdit;

namespace ravtune::windows {

// "TUNEDIALOG", caption "Keyboard Tuning" (Ctrl+G): a frequency in MHz, kHz or Hz,
// or a memory channel number. The box opens with the last accepted value. OK checks
// the entry; a refused entry is reported ("Input error") and the dialog stays open.
// An accepted entry is emitted as tuneRequested and the dialog closes with Accepted;
// the frame keeps the value and sends the radio there (0..99 a channel, else Hz).
class KeyboardTuningDialog : public QDialog {
    Q_OBJECT
public:
    KeyboardTuningDialog(const radiolink::RadioModel& model, std::int32_t lastValue, QWidget* parent = nullptr);
    void setMessageBox(MessageBoxFn fn) { messageBox_ = std::move(fn); }

    // Runs the dialog modally: the accepted entry, or nullopt after Cancel.
    static std::optional<KeyboardEntry> ask(const radiolink::RadioModel& model, std::int32_t lastValue, QWidget* parent,
                                            MessageBoxFn messageBox = {});

    QLineEdit* entryBox() const { return entry_; }
    // The accepted entry (kind Refused until OK succeeds).
    const KeyboardEntry& entry() const { return accepted_; }

    void accept() override;

Q_SIGNALS:
    // value: channel number (0..99) or frequency in Hz (100 and above).
    void tuneRequested(int value);

private:
    const radiolink::RadioModel& model_;
    QLineEdit* entry_;
    KeyboardEntry accepted_;
    MessageBoxFn messageBox_ = showMessageBox;
};

}  // namespace ravtune::windows
