#include "tuning/ui/tuning_scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace ravtune::tuning::ui {

TuningScrollBar::TuningScrollBar(QWidget* parent) : Slider(parent)
{
    // No "Scroll here" menu: every move goes through the gestures above.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TuningScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT gestureEnded();
}

void TuningScrollBar::keyReleaseEvent(QKeyEvent* event)
{
    QScrollBar::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        Q_EMIT gestureEnded();  // only keys that move the bar end a gesture
        break;
    default:
        break;
    }
}

void TuningScrollBar::wheelEvent(QWheelEvent* event)
{
    QScrollBar::wheelEvent(event);
    Q_EMIT wheelTurned();
}

}  // namespace ravtune::tuning::ui
