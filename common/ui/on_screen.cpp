#include "common/ui/on_screen.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ravtune::ui {

bool WindowsOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (auto* child = qobject_cast<QMdiSubWindow*>(widget)) {
        if (QMdiArea* area = child->mdiArea(); area && !child->isMaximized() && !child->isMinimized())
            keepInside(child, area->viewport()->rect());
    } else if (widget->isWindow()) {
        const Qt::WindowType type = widget->windowType();
        if ((type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) && !widget->isMaximized() &&
            !widget->isMinimized() && !widget->isFullScreen())
            keepInside(widget, availableArea(widget));
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ravtune::ui
