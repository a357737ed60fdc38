#pragma once

#include "common/profile.h"
#include "windows/configuration.h"
#include "windows/ui/message_box.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;

namespace ravtune::windows {

// "CFG", caption "Ravtune Configuration": the modal configuration dialog opened on
// the first run and by the Options commands 711, 712, 713, 714 and 717. It reads
// the profile when created and writes it on OK; exec() gives Accepted (OK) or
// Rejected (Cancel). The frame then acts on followUpAfterDialog(command, accepted).
class ConfigurationDialog : public QDialog {
    Q_OBJECT
public:
    ConfigurationDialog(Profile& profile, QWidget* parent = nullptr);
    void setMessageBox(MessageBoxFn fn) { messageBox_ = std::move(fn); }
    // The device this run uses in place of the profile's (--port): shown in the Device
    // field, and stored only if chosen anew.
    void showDeviceInUse(const std::string& device);

    // What the controls hold now.
    ConfigurationForm form() const;

    // Writes the settings; a profile that cannot be written is reported (naming
    // the file) and the dialog stays open.
    void accept() override;

private:
    void showForm(const ConfigurationForm& form);
    void fitToScreen(QScrollArea* scroll);
    void setDeviceText(const std::string& path);
    std::string devicePath() const;

    Profile& profile_;
    ConfigurationForm opened_;
    MessageBoxFn messageBox_ = showMessageBox;
    QRadioButton* ports_[4] = {};  // COM1..COM4
    QLineEdit* memoryFile_;
    QComboBox* utcOffset_;
    QRadioButton* usa_;
    QRadioButton* canada_;
    QRadioButton* rtty_[4] = {};  // Mark, Space, Mid (HALF), Carrier
    QCheckBox* fastLink_;
    QCheckBox* followRadio_;
    QComboBox* device_;  // the devices present, and a free path field
    QComboBox* speed_;     // the line speeds offered
    QCheckBox* handshake_;
    QCheckBox* shareRadio_;
    QLineEdit* rigctldPort_;
    QLineEdit* rigctldAddress_;
    QLabel* openWarning_;
    std::string runDevice_;  // shown while the address is not loopback
};

}  // namespace ravtune::windows
