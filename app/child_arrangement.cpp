#include "app/child_arrangement.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace ravtune::app {

namespace {

// A child whose controls are placed at fixed positions (no layout) is only usable at
// its own size; one with a layout may be made smaller, down to its minimum.
bool keepsItsSize(const QMdiSubWindow* child)
{
    const QWidget* content = child->widget();
    return !content || !content->layout();
}

QSize usableSize(const QMdiSubWindow* child, const QSize& view)
{
    const QSize size = child->size();
    if (keepsItsSize(child))
        return size;
    return size.boundedTo(view).expandedTo(child->minimumSizeHint());
}

// The children to arrange, the active one first, minimised ones left alone.
QList<QMdiSubWindow*> children(QMdiArea* area)
{
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* child : area->subWindowList(QMdiArea::StackingOrder)) {
        if (child->isMinimized() || child->isHidden())
            continue;
        if (child->isMaximized())
            child->showNormal();
        out.push_back(child);
    }
    std::reverse(out.begin(), out.end());  // topmost first
    return out;
}

}  // namespace

void cascadeChildren(QMdiArea* area)
{
    const QSize view = area->viewport()->size();
    QList<QMdiSubWindow*> list = children(area);
    std::reverse(list.begin(), list.end());  // the back one first, the active one last, in front
    int step = 0;
    int offset = 0;
    for (QMdiSubWindow* child : list) {
        if (step == 0)
            step = child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child) + 4;
        const QSize size = usableSize(child, view);
        // Start again at the top left only when the title bar would leave the view; a
        // child wider or taller than the rest of the view is reached with the scroll bars.
        if (offset > 0 && (offset + std::min(size.width(), 200) > view.width() ||
                           offset + std::min(size.height(), 100) > view.height()))
            offset = 0;
        child->setGeometry(QRect(QPoint(offset, offset), size));
        child->raise();
        offset += step;
    }
}

void tileChildren(QMdiArea* area)
{
    const QSize view = area->viewport()->size();
    int x = 0, y = 0, rowHeight = 0;
    for (QMdiSubWindow* child : children(area)) {
        const QSize size = usableSize(child, view);
        if (x > 0 && x + size.width() > view.width()) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        child->setGeometry(QRect(QPoint(x, y), size));
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

namespace {

// How far to scroll along one axis so [start, end) lies in [0, length); the start wins
// when both cannot.
int scrollNeeded(int start, int end, int length)
{
    if (start < 0)
        return start;
    if (end > length)
        return std::min(start, end - length);
    return 0;
}

}  // namespace

void scrollIntoView(QMdiArea* area, QMdiSubWindow* child)
{
    if (!child || child->isMinimized() || child->isMaximized())
        return;
    const QSize view = area->viewport()->size();
    const QRect place = child->geometry();
    // Scrolling moves the children the other way, by as much as the bar's value changes.
    if (const int dx = scrollNeeded(place.left(), place.left() + place.width(), view.width()))
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (const int dy = scrollNeeded(place.top(), place.top() + place.height(), view.height()))
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}

}  // namespace ravtune::app
