#include "tuning/ui/bitmap_button.h"

#include "common/ui/control_id.h"
#include "tuning/ui/pictures.h"

#include <QFocusEvent>
#include <QPainter>

namespace ravtune::tuning::ui {

BitmapButton::BitmapButton(QWidget* parent, int controlId, int x, int y, const QString& bitmapName)
    : QAbstractButton(parent), name_(bitmapName), bitmap_(tuningPicture(bitmapName))
{
    ravtune::ui::setControlId(this, controlId);
    // Never drawn: the picture is. The text is what the picture means, which is what
    // a screen reader says for the button.
    setText(pictureMeaning(bitmapName));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(x, y, bitmap_.width() + 2, bitmap_.height() + 2);
    setFixedSize(size());
}

void BitmapButton::replaceBitmap(const QString& bitmapName)
{
    name_ = bitmapName;
    bitmap_ = tuningPicture(bitmapName);
    setText(pictureMeaning(bitmapName));
}

QSize BitmapButton::sizeHint() const
{
    return {bitmap_.width() + 2, bitmap_.height() + 2};
}

// A focus change alone leaves the picture as it was: unlike the base classes, no
// repaint is asked for.
void BitmapButton::focusInEvent(QFocusEvent* event)
{
    event->accept();
}

void BitmapButton::focusOutEvent(QFocusEvent* event)
{
    event->accept();
}

void BitmapButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Inclusive-exclusive item rectangle: L, T at 0, R and B one past the last pixel.
    const int L = 0, T = 0, R = width(), B = height();
    const int W = R - L, H = B - T;
    const bool pressed = isDown();

    if (pressed)
        p.drawPixmap(QPoint(L + 3, T + 3), bitmap_, QRect(0, 0, W - 4, H - 4));
    else
        p.drawPixmap(QPoint(L + 1, T + 1), bitmap_, QRect(0, 0, W - 2, H - 2));

    if (!isEnabled()) {
        p.setBackgroundMode(Qt::TransparentMode);
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(Qt::black, Qt::BDiagPattern));  // lines rising left to right
        p.drawRect(QRect(L, T, W, H));
    }

    // Outline, one pixel, not filled.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRect(L, T, W - 1, H - 1));

    // A three-point line drawn as the edges are meant: its last point is left out.
    auto polyline = [&p](const QColor& colour, QPoint a, QPoint b, QPoint c) {
        auto sign = [](int v) { return (v > 0) - (v < 0); };
        const QPoint end(c.x() - sign(c.x() - b.x()), c.y() - sign(c.y() - b.y()));
        p.setPen(QPen(colour, 1));
        const QPoint pts[3] = {a, b, end};
        p.drawPolyline(pts, 3);
    };
    const QColor grey(128, 128, 128);
    if (pressed) {
        polyline(grey, {R - 2, T + 1}, {L + 1, T + 1}, {L + 1, B - 1});
        polyline(grey, {R - 3, T + 2}, {L + 2, T + 2}, {L + 2, B - 2});
        p.setPen(QPen(QColor(192, 192, 192), 1));
        p.drawPoint(R - 2, T + 2);
        p.drawPoint(L + 2, B - 2);
    } else {
        polyline(Qt::white, {R - 2, T + 1}, {L + 1, T + 1}, {L + 1, B - 1});
        if (W > 24)
            polyline(Qt::white, {R - 3, T + 2}, {L + 2, T + 2}, {L + 2, B - 2});
        polyline(grey, {R - 2, T + 2}, {R - 2, B - 2}, {L + 1, B - 2});
        polyline(grey, {R - 3, T + 3}, {R - 3, B - 3}, {L + 2, B - 3});
    }
}

}  // namespace ravtune::tuning::ui
