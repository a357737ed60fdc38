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

namespace ravtune::ui {

// Keeps every window the program opens on screen: a top-level window is shrunk to the
// screen's available area if it is larger (unless its size is fixed) and moved inside
// it; an MDI child is kept inside its area's view the same way. A box or window that
// the program has not placed itself opens centred over the window it speaks for: its
// parent's MDI child when the parent lies in one, else the parent's top-level window.
// Installed once on the application by the main frame; it acts when a window is shown,
// before it is mapped.
class WindowsOnScreen : public QObject {
public:
    explicit WindowsOnScreen(QObject* parent) : QObject(parent) {}

    // The window frame (title bar, borders) of a top-level window; before the window
    // system has framed it, the frame its owner has (window managers give their windows
    // alike frames), else none.
    static QMargins frameMargins(const QWidget* window);
    // Moves (and shrinks, unless its size is fixed) a top-level window so that it lies,
    // with its frame, inside area.
    static void keepInside(QWidget* window, const QRect& area);
    // Centres a top-level window with a parent over the window it speaks for.
    static void centreOverOwner(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ravtune::ui
