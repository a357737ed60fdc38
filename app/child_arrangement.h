#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace ravtune::app {

// Window > Cascade: every child keeps its size (cut to the view unless the size is
// its content's), each one title bar further down and right than the one before,
// the active child in front.
void cascadeChildren(QMdiArea* area);

// Window > Tile: none over another. The children whose controls sit at fixed places
// keep their size and go first, side by side in rows from the top left (the tuning
// window first, then the active one), so the tuning window stays in view; the others share the room left under or
// beside them, none smaller than its minimum. What does not fit the view is reached
// with the scroll bars.
void tileChildren(QMdiArea* area);

// Scrolls the area so the child shows whole (its top left when it is larger than the
// view): a child chosen in the Window menu or with Ctrl+Tab is seen, not left below or
// beside the view after Tile or on a small screen.
void scrollIntoView(QMdiArea* area, QMdiSubWindow* child);

}  // namespace ravtune::app
