#pragma once

#include <QRect>

namespace ravtune::ui {

// Dialog layouts are given in dialog units of the system font, whose base units are
// 8 x 16 pixels: one horizontal unit is 2 pixels, one vertical unit is 2 pixels.
constexpr int dluX(int units) { return units * 2; }
constexpr int dluY(int units) { return units * 2; }
inline QRect dluRect(int x, int y, int w, int h) { return QRect(dluX(x), dluY(y), dluX(w), dluY(h)); }

}  // namespace ravtune::ui
