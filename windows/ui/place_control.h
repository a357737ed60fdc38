#pragma once

#include "common/ui/control_id.h"

#include <QRect>

namespace ravtune::windows {

// Gives a control its id and geometry (pixels inside its parent) in one step.
template <class T>
T* placeControl(T* control, int id, const QRect& rect)
{
    ui::setControlId(control, id);
    control->setGeometry(rect);
    return control;
}

// The same with the position and size as the window layouts give them.
template <class T>
T* placeControl(T* control, int id, int x, int y, int w, int h)
{
    return placeControl(control, id, QRect(x, y, w, h));
}

}  // namespace ravtune::windows
