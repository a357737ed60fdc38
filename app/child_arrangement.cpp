#include "app/child_arrangement.h"

#include "tuning/ui/tuning_window.h"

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
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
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

namespace {

// The smallest a child with a layout is given when tiled: its own minimum, and never less
// than a usable 200 x 100 content.
QSize smallestTile(const QMdiSubWindow* child)
{
    const QSize frame = child->size() - (child->widget() ? child->widget()->size() : QSize());
    return child->minimumSizeHint().expandedTo(QSize(200, 100) + frame);
}

// Lays children side by side in a band across room (or one under the other down it),
// sharing its length; each keeps at least its smallest size.
void share(const QList<QMdiSubWindow*>& list, const QRect& room, bool across)
{
    const int n = static_cast<int>(list.size());
    int offset = 0;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* child = list[i];
        const int length = across ? room.width() : room.height();
        const int part = length / n + (i < length % n ? 1 : 0);
        QSize size = across ? QSize(part, room.height()) : QSize(room.width(), part);
        size = size.expandedTo(smallestTile(child));
        child->setGeometry(across ? QRect(room.left() + offset, room.top(), size.width(), size.height())
                                  : QRect(room.left(), room.top() + offset, size.width(), size.height()));
        offset += across ? size.width() : size.height();
    }
}

bool fits(const QList<QMdiSubWindow*>& list, const QRect& room, bool across)
{
    if (room.width() <= 0 || room.height() <= 0)
        return false;
    int length = 0;
    for (const QMdiSubWindow* child : list) {
        const QSize least = smallestTile(child);
        if ((across ? least.height() > room.height() : least.width() > room.width()))
            return false;
        length += across ? least.width() : least.height();
    }
    return length <= (across ? room.width() : room.height());
}

}  // namespace

void tileChildren(QMdiArea* area)
{
    const QSize view = area->viewport()->size();
    // Placed from the area's top left, not from wherever it is scrolled to.
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    // The children only usable at their own size go first, in rows: the tuning window,
    // the one a person works in, keeps the top left whichever child is in front, then the
    // others, the active one first. The children with a layout share the room left, so
    // none pushes a fixed one out of view.
    QList<QMdiSubWindow*> fixed, flexible;
    for (QMdiSubWindow* child : children(area))
        (keepsItsSize(child) ? fixed : flexible).push_back(child);
    std::stable_partition(fixed.begin(), fixed.end(), [](const QMdiSubWindow* child) {
        return qobject_cast<const tuning::ui::TuningWindow*>(child->widget()) != nullptr;
    });
    int x = 0, y = 0, rowHeight = 0, widest = 0;
    for (QMdiSubWindow* child : fixed) {
        const QSize size = child->size();
        if (x > 0 && x + size.width() > view.width()) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        child->setGeometry(QRect(QPoint(x, y), size));
        x += size.width();
        widest = std::max(widest, x);
        rowHeight = std::max(rowHeight, size.height());
    }
    if (flexible.isEmpty())
        return;
    const int below = y + rowHeight;
    const QRect under(0, below, view.width(), view.height() - below);
    const QRect beside(widest, 0, view.width() - widest, view.height());
    if (fixed.isEmpty())
        share(flexible, QRect(QPoint(0, 0), view), true);
    else if (fits(flexible, under, true) && (!fits(flexible, beside, false) ||
                                             under.width() * under.height() >= beside.width() * beside.height()))
        share(flexible, under, true);
    else if (fits(flexible, beside, false))
        share(flexible, beside, false);
    else  // no room in view: under the others, reached with the scroll bars
        share(flexible, QRect(0, below, view.width(), std::max(0, view.height() - below)), true);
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
