#pragma once

#include "tuning/ui/control_table.h"

#include <QString>

class QWidget;

namespace ravtune::tuning::ui {

// What a source row says to a listener: its part, then the source, mode and frequency as
// the row shows them without the blanks that align them, e.g.
// "Receive: VFO A, USB, 14.20000 MHz". Blank fields are left out.
QString spokenRow(const QString& part, const QString& source, const QString& mode, const QString& frequency);

// Gives the tuning window's controls the names a screen reader says: labels without the
// blanks that pad them, the RIT/XIT or antenna buttons by their captions, and each source
// row's button the whole row (spokenRow). Called after each redraw of the rows.
void nameForListeners(QWidget* window, Variant variant);

}  // namespace ravtune::tuning::ui
