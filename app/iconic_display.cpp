/*
 * Turns a frequency text and a mode digit into the two lines of the minimised frame, then paints
 * them on a small yellow square.
 */
#include "app/iconic_display.h"

#include "tuning/spellings.h"

#include <QFont>
#include <QPainter>

namespace ravtune::app {

IconicText iconicText(std::string_view frequencyText, char modeDigit)
{
    return {QString::fromStdString(tuning::iconKhzText(frequencyText)),
            QString::fromStdString(tuning::iconModeText(modeDigit))};
}

QPixmap iconicPixmap(const IconicText& text)
{
    // The yellow fill, the border in the same colour and the opaque yellow text background keep
    // everything behind the black text one colour.
    QPixmap pm(36, 36);
    pm.fill(QColor(255, 255, 0));
    QPainter p(&pm);
    p.setPen(QColor(255, 255, 0));
    p.drawRect(0, 0, 35, 35);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::black);
    p.setBackground(QColor(255, 255, 0));
    p.setBackgroundMode(Qt::OpaqueMode);
    // Two rows 16 pixels high: kHz from y = 2, mode from y = 18.
    p.drawText(QRect(0, 2, 36, 16), Qt::AlignHCenter | Qt::AlignTop, text.khz);
    p.drawText(QRect(0, 18, 36, 16), Qt::AlignHCenter | Qt::AlignTop, text.mode);
    return pm;
}

}  // namespace ravtune::app
