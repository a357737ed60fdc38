#include "common/ui/on_screen.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

namespace ravtune::ui {

namespace {

QMargins ownFrame(const QWidget* w)
{
    const QRect inner = w->geometry(), outer = w->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// What a person sees as the window a widget belongs to: its MDI child, else its window.
QWidget* outerWindow(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(p) || p->isWindow())
            return p;
    }
    return w;
}

QRect outerRect(QWidget* w)
{
    if (w->isWindow())
        return w->frameGeometry();
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

bool placedByUs(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) && !w->isMaximized() &&
           !w->isMinimized() && !w->isFullScreen();
}

}  // namespace

QMargins WindowsOnScreen::frameMargins(const QWidget* window)
{
    const QMargins own = ownFrame(window);
    if (!own.isNull() || !window->isWindow())
        return own;
    if (const QWidget* parent = window->parentWidget())
        return ownFrame(parent->window());
    return own;
}

void WindowsOnScreen::keepInside(QWidget* window, const QRect& area)
{
    if (area.isEmpty())
        return;
    const QMargins frame = frameMargins(window);
    const QSize room = area.size().shrunkBy(frame);
    if (window->minimumSize() != window->maximumSize()) {
        const QSize fitted = window->size().boundedTo(room).expandedTo(window->minimumSize());
        if (fitted != window->size())
            window->resize(fitted);
    }
    // A top-level window's position is that of its frame.
    const QRect outer(window->pos(), window->size().grownBy(frame));
    const QPoint inside = clampedInto(outer, area).topLeft();
    if (inside != window->pos())
        window->move(inside);
}

void WindowsOnScreen::centreOverOwner(QWidget* window)
{
    QWidget* parent = window->parentWidget();
    if (!parent || !parent->isVisible())
        return;
    QRect outer(QPoint(0, 0), window->size().grownBy(frameMargins(window)));
    outer.moveCenter(outerRect(outerWindow(parent)).center());
    window->move(outer.topLeft());
}

bool WindowsOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return QObject::eventFilter(watched, event);
    if (auto* child = qobject_cast<QMdiSubWindow*>(watched)) {
        if (QMdiArea* area = child->mdiArea(); area && !child->isMaximized() && !child->isMinimized())
            keepInside(child, area->viewport()->rect());
    } else if (auto* native = qobject_cast<QWindow*>(watched)) {
        // The window system is about to map a top-level widget's window; the widget has
        // been shown and sized (a message box sizes itself only then). A window the
        // program did not place is centred over its owner rather than where the window
        // system or the toolkit would put it (the screen's corner, or the middle of the
        // frame for a box raised by a child window).
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() != native || !placedByUs(w))
                continue;
            if (!w->testAttribute(Qt::WA_Moved))
                centreOverOwner(w);
            keepInside(w, availableArea(w));
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ravtune::ui
