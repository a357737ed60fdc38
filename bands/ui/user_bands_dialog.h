#pragma once

#include "bands/user_band_profile.h"
#include "bands/user_bands.h"

#include <QDialog>

#include <array>
#include <string>

class QComboBox;
class QLineEdit;

namespace ravtune {
class Profile;
}

namespace ravtune::bands {

// "UBDLG", "Define User Bands": eleven rows of bottom, top, mode, step and label.
// Rows 0..n-1 show the n bands of the collection in order of bottom; the remaining
// rows show the profile slot of the same number. Save (button 1) writes all eleven
// profile keys and closes with result 1; Cancel (button 2) writes nothing.
class UserBandsDialog : public QDialog {
    Q_OBJECT
public:
    enum ControlId { SaveButton = 1, CancelButton = 2 };
    // Control ids of row R (0..10): (R + 1) * 100 + column.
    enum Column { BottomColumn = 0, TopColumn = 1, ModeColumn = 2, StepColumn = 3, LabelColumn = 4 };
    static int controlIdOf(int row, Column column) { return (row + 1) * 100 + column; }

    UserBandsDialog(const UserBands& bands, Profile& profile, QWidget* parent = nullptr);

    // The line each row would be saved as ("bottom,top,mode,step,label").
    std::array<std::string, kUserBandSlots> rowLines() const;

protected:
    // Shows why the profile could not be written; the dialog stays open.
    virtual void reportSaveError(const QString& message);

private:
    struct Row {
        QLineEdit* bottom = nullptr;
        QLineEdit* top = nullptr;
        QComboBox* mode = nullptr;
        QComboBox* step = nullptr;
        QLineEdit* label = nullptr;
        std::string storedMode;  // kept when the stored name is none of the list's
    };
    void buildControls(QWidget* page);
    void fillRows(const UserBands& bands);
    void showRow(int row, const std::array<std::string, 5>& fields);
    std::string rowLine(const Row& row) const;
    void save();

    Profile& profile_;
    std::array<Row, kUserBandSlots> rows_;
};

// Options command 718: runs the dialog modally. After Save the collection is loaded
// again from the profile (bands made from memory channels at start-up are not in the
// profile and are gone) and the function returns true; after Cancel nothing changes.
// The caller then gives the tuning window the collection again and sets command 746
// with userDefinedServiceEnabled().
bool defineUserBands(QWidget* parent, Profile& profile, UserBands& bands);

}  // namespace ravtune::bands
