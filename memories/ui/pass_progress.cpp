#include "memories/ui/pass_progress.h"

#include "common/ui/control_id.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace ravtune::memories {

// While a pass runs: timer events and user input for anything but the box are held back
// (a dropped timer event fires again at its next interval; the input is lost, as clicks
// on a busy program's other windows are), so events can be dispatched for the box
// without another handler running in the middle of the pass. Esc and the close box of
// a cancellable box cancel.
class PassEventGate final : public QObject {
public:
    explicit PassEventGate(QWidget* box) : box_(box) { qApp->installEventFilter(this); }
    ~PassEventGate() override { qApp->removeEventFilter(this); }
    PassEventGate(const PassEventGate&) = delete;
    PassEventGate& operator=(const PassEventGate&) = delete;

    bool cancellable = false;
    bool holdTimers = true;
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const bool inBox = isInBox(receiver);
        switch (event->type()) {
        case QEvent::Timer:
            return holdTimers && !inBox;
        case QEvent::Close:
            if (receiver == box_ || receiver == box_->windowHandle()) {
                if (cancellable)
                    *cancelled = true;
                event->ignore();  // the box goes when the pass ends
                return true;
            }
            return !inBox;
        case QEvent::KeyPress:
            if (inBox && cancellable && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                *cancelled = true;
                return true;
            }
            return !inBox;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return !inBox;
        default:
            return false;
        }
    }

private:
    bool isInBox(QObject* o) const
    {
        if (o == box_->windowHandle())
            return true;
        for (; o; o = o->parent()) {
            if (o == box_)
                return true;
        }
        return false;
    }

    QWidget* box_;
};

PassProgressBox::PassProgressBox(QWidget* parent, const QString& action, bool cancellable, bool selfPumping)
    : box_(std::make_unique<QWidget>(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                 (cancellable ? Qt::WindowCloseButtonHint : Qt::WindowType(0)))),
      action_(action),
      selfPumping_(selfPumping)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    box_->setObjectName(QStringLiteral("memoryPassProgress"));
    box_->setWindowTitle(action);
    box_->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(box_.get());
    label_ = new QLabel(action, box_.get());
    bar_ = new QProgressBar(box_.get());
    layout->addWidget(label_);
    layout->addWidget(bar_);
    gate_ = std::make_unique<PassEventGate>(box_.get());
    gate_->cancellable = cancellable;
    gate_->holdTimers = selfPumping;
    if (cancellable) {
        cancel_ = new QPushButton(QStringLiteral("Cancel"), box_.get());
        ui::setControlId(cancel_, 2);
        layout->addWidget(cancel_, 0, Qt::AlignHCenter);
        QObject::connect(cancel_, &QPushButton::clicked, box_.get(), [this] {
            *gate_->cancelled = true;
            cancel_->setEnabled(false);
            label_->setText(action_ + QStringLiteral(": cancelling"));
        });
    }
    box_->resize(280, cancellable ? 120 : 80);
    if (parent) {
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        box_->move(centre - QPoint(box_->width() / 2, box_->height() / 2));
    }
    box_->show();
    if (!selfPumping_)
        return;  // the event loop draws it
    // A window system maps a new window in its own time: wait (briefly, at most a second)
    // until the box is on the display, so it is drawn before the first exchange.
    const QDeadlineTimer deadline(1000);
    pump();
    while (box_->windowHandle() && !box_->windowHandle()->isExposed() && !deadline.hasExpired()) {
        QThread::msleep(5);
        pump();
    }
    box_->repaint();
}

PassProgressBox::~PassProgressBox()
{
    gate_.reset();  // first: it looks at the box
    box_.reset();
    QApplication::restoreOverrideCursor();
}

void PassProgressBox::pump()
{
    if (!selfPumping_)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

void PassProgressBox::show(int done, int total, const QString& channel)
{
    if (!*gate_->cancelled)
        label_->setText(action_ + QStringLiteral(": channel ") + channel);
    bar_->setRange(0, total);
    bar_->setValue(done);
    pump();
}

bool PassProgressBox::cancelled() const
{
    return *gate_->cancelled;
}

std::shared_ptr<std::atomic<bool>> PassProgressBox::cancelFlag() const
{
    return gate_->cancelled;
}

}  // namespace ravtune::memories
