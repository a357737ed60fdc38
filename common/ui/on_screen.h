#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ravtune::ui {

// r moved (not resized) as little as needed to lie inside area; a rectangle larger than
// the area keeps its top-left corner on it.
inline QRect clampedInto(QRect r, const QRect& area)
{
    r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
    return r;
}

// The available area (without panels) of the screen a widget is on, or of the primary screen.
inline QRect availableArea(const QWidget* w)
{
    QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Moves a top-level window so that its frame, at `wanted`, lies inside the screen's available area.
inline void moveOnScreen(QWidget* window, QPoint wanted)
{
    const QRect frame(wanted, window->frameGeometry().size().expandedTo(window->size()));
    window->move(clampedInto(frame, availableArea(window)).topLeft());
}

}  // namespace ravtune::ui
