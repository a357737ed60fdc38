#include "common/ui/stop_dialog.h"

#include "common/ui/control_id.h"
#include "common/ui/dialog_units.h"
#include "common/ui/on_screen.h"

#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace ravtune::ui {

namespace {

// Room beside the caption for the window manager's title bar: its window icon and three
// buttons, each about a title bar high, with the spacing between them (openbox puts
// icon, caption, iconify, maximise and close in a row).
constexpr int kTitleButtons = 5;

// The window a person sees for w: its MDI frame if it has one, else its top-level window.
QWidget* outerWindow(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(p) || p->isWindow())
            return p;
    }
    return w;
}

QRect globalRect(QWidget* w)
{
    if (w->isWindow())
        return w->frameGeometry();
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

}  // namespace

StopDialog::StopDialog(Kind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      kind_(kind)
{
    const bool scan = kind == Kind::Scan;
    setObjectName(scan ? QStringLiteral("S1") : QStringLiteral("S2"));
    setWindowTitle(scan ? QStringLiteral("Scan") : QStringLiteral("Autoscroll"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    // 76 x 43 dialog units, wider where the caption and the title-bar buttons need it.
    const QRect r = dluRect(0, 0, 76, 43);
    // Window managers draw the caption in a bold font, often larger than the dialog's.
    QFont captionFont = font();
    captionFont.setBold(true);
    const int captionRoom = QFontMetrics(captionFont).horizontalAdvance(windowTitle()) * 5 / 4 +
                            kTitleButtons * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int width = std::max(r.width(), captionRoom);
    setFixedSize(width, r.height());
    stop_ = new QPushButton(QStringLiteral("STOP"), this);
    setControlId(stop_, 1);
    stop_->setDefault(true);
    const QRect button = dluRect(18, 10, 40, 22);
    stop_->setGeometry((width - button.width()) / 2, button.y(), button.width(), button.height());
    connect(stop_, &QPushButton::clicked, this, &StopDialog::reject);
}

// STOP, Esc and the close box all come here.
void StopDialog::reject()
{
    if (!stopped_) {
        stopped_ = true;
        Q_EMIT stopRequested();
    }
    QDialog::reject();
}

void StopDialog::showEvent(QShowEvent* event)
{
    place();
    QDialog::showEvent(event);
}

// The scan box sits over the frame at 140,185 dialog units. The autoscroll box goes beside
// the tuning window (right, left, below or above, the first with room on the screen), so it
// covers none of its controls. Either way it stays inside the screen's available area.
void StopDialog::place()
{
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QRect area = availableArea(owner);
    QRect box(QPoint(0, 0), frameGeometry().size().expandedTo(size()));
    if (kind_ == Kind::Scan) {
        box.moveTopLeft(owner->mapToGlobal(dluRect(140, 185, 0, 0).topLeft()));
    } else {
        const QRect anchor = globalRect(outerWindow(owner));
        constexpr int gap = 4;
        const QPoint candidates[] = {
            {anchor.right() + 1 + gap, anchor.top()},
            {anchor.left() - gap - box.width(), anchor.top()},
            {anchor.left(), anchor.bottom() + 1 + gap},
            {anchor.left(), anchor.top() - gap - box.height()},
        };
        box.moveTopLeft(candidates[0]);
        for (const QPoint& p : candidates) {
            const QRect moved(p, box.size());
            if (area.contains(moved)) {
                box = moved;
                break;
            }
        }
    }
    move(clampedInto(box, area).topLeft());
}

}  // namespace ravtune::ui
