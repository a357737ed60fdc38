#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace ravtune::app {

// Window > Cascade: every child keeps its size (cut to the view unless the size is
// its content's), each one title bar further down and right than the one before,
// the active child in front.
void cascadeChildren(QMdiArea* area);

// Window > Tile: the children side by side in rows, none over another, the active
// child first (top left, so it stays in view); a child whose controls sit at fixed
// places keeps its size, the others keep theirs cut to the view. What does not fit
// the view is reached with its scroll bars.
void tileChildren(QMdiArea* area);

// Scrolls the area so the child shows whole (its top left when it is larger than the
// view): a child chosen in the Window menu or with Ctrl+Tab is seen, not left below or
// beside the view after Tile or on a small screen.
void scrollIntoView(QMdiArea* area, QMdiSubWindow* child);

}  // namespace ravtune::app
