#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ravtune::tuning::ui {

// The tuning window's pictures, drawn at start-up: "VFOABN", "VFOBBN", "MEMBN",
// "splitBN" (58 x 38), "UPBN", "DNBN" (28 x 22), "TXBN", "RXBN", "TIBN" (66 x 44).
// Names are matched without regard to case; an unknown name gives a null pixmap.
QPixmap tuningPicture(const QString& name);

// What a picture means, in words, for those who do not see it (a screen reader says it):
// "VFO A", "Split", "Band up", "Transmit"...; an empty text for an unknown name.
QString pictureMeaning(const QString& name);

// Icon 440, the tuning window's icon: a tuning dial.
QIcon tuningWindowIcon();

}  // namespace ravtune::tuning::ui
