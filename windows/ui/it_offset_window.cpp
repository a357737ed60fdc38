/*
 * Lets the user pick an IT offset on a slider scaled in 10 Hz steps and shows it as text. The
 * offset it starts from is kept until the slider moves. OK turns the move from the start offset to
 * the chosen one into a plan and sends it through the session, showing a busy cursor while the
 * plan has more than one step. Closing by any route emits itOffsetChosen with the current offset
 * once.
 */
#include "windows/ui/it_offset_window.h"

#include "session/radio_session.h"

#include "common/ui/slider.h"
#include "windows/ui/place_control.h"
#include "windows/it_offset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace ravtune::windows {

ItOffsetWindow::ItOffsetWindow(session::RadioSession& session, int startOffsetHz, QWidget* parent, int limitHz)
    : PopupWindow(QStringLiteral("Set IT Offset"), 380, 180, parent),
      session_(session),
      start_(startOffsetHz),
      current_(startOffsetHz)
{
    placeControl(new QLabel(QStringLiteral("-%1 Hz").arg(limitHz), this), 205, 22, 68, 106, 20);
    placeControl(new QLabel(QStringLiteral("         0"), this), 135, 144, 68, 106, 20);
    placeControl(new QLabel(QStringLiteral("+%1 Hz").arg(limitHz), this), 136, 284, 68, 106, 20);
    text_ = placeControl(new QLineEdit(this), 201, 144, 6, 80, 30);
    text_->setAlignment(Qt::AlignCenter);
    text_->setReadOnly(true);  // the slider sets the offset; typing here would do nothing
    text_->setAccessibleName(QStringLiteral("IT offset"));
    slider_ = placeControl(new ui::Slider(this), 502, 20, 40, 330, 30);
    // Positions are tens of Hz. For example, a limit of 1200 gives positions -120 to 120, and
    // position 37 means 370 Hz.
    slider_->setRange(-limitHz / 10, limitHz / 10);
    slider_->setValue(itOffsetSliderPosition(start_, limitHz));
    slider_->setAccessibleName(QStringLiteral("IT offset, -%1 to +%1 Hz").arg(limitHz));
    auto* zeroButton = placeControl(new QPushButton(QStringLiteral("Zero"), this), 204, 152, 92, 60, 30);
    auto* okButton = placeControl(new QPushButton(QStringLiteral("OK"), this), 205, 62, 92, 60, 40);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel"), this), 106, 240, 92, 60, 40);
    showOffset();

    // Connected after the start position is set: the start offset may be between
    // slider units (125 Hz) and is kept until the slider moves.
    connect(slider_, &QScrollBar::valueChanged, this, [this](int position) {
        // Moving the slider replaces the start offset with an exact multiple of 10 Hz.
        current_ = position * 10;
        showOffset();
    });
    connect(zeroButton, &QPushButton::clicked, this, &ItOffsetWindow::zero);
    connect(okButton, &QPushButton::clicked, this, &ItOffsetWindow::ok);
    connect(cancel, &QPushButton::clicked, this, &ItOffsetWindow::close);
    slider_->setFocus();
}

void ItOffsetWindow::showOffset()
{
    text_->setText(QString::fromStdString(itOffsetText(current_)));
}

void ItOffsetWindow::zero()
{
    slider_->setValue(0);
    // When the slider is already at 0, setValue sends no valueChanged signal. The explicit
    // assignment still clears a start offset that lay between slider units.
    current_ = 0;
    showOffset();
    slider_->setFocus();
}

void ItOffsetWindow::ok()
{
    const ItOffsetPlan plan = itOffsetPlan(start_, current_);
    // A long move takes seconds of blind steps (120 x 65 ms); the busy cursor says so.
    const bool slow = plan.count > 1;
    if (slow)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    session_.run([plan](radiolink::RadioLink& link) { sendItOffsetPlan(link, plan); },
                 [slow] {
                     if (slow)
                         QApplication::restoreOverrideCursor();
                 });
    close();
}

void ItOffsetWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // reported_ keeps a second close from emitting again. OK and Cancel both report current_.
    if (!reported_) {
        reported_ = true;
        Q_EMIT itOffsetChosen(current_);
    }
}

}  // namespace ravtune::windows
