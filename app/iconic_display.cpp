#include "app/iconic_display.h"

#include "common/decimal.h"

#include <QFont>
#include <QPainter>

namespace ravtune::app {

IconicText iconicText(std::string_view frequencyText, char modeDigit)
{
    IconicText t;
    const std::string_view first8 = frequencyText.substr(0, 8);
    t.khz = isNumber(first8) ? QString::number(toNumber(first8)) : QStringLiteral("0000");
    static const char* const modes[] = {"LSB", "USB", "CW", "FM", "AM", "FSK", "CWN"};
    t.mode = (modeDigit >= '1' && modeDigit <= '7') ? QString::fromLatin1(modes[modeDigit - '1'])
                                                   : QStringLiteral("ERR");
    return t;
}

QPixmap iconicPixmap(const IconicText& text)
{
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
    p.drawText(QRect(0, 2, 36, 16), Qt::AlignHCenter | Qt::AlignTop, text.khz);
    p.drawText(QRect(0, 18, 36, 16), Qt::AlignHCenter | Qt::AlignTop, text.mode);
    return pm;
}

}  // namespace ravtune::app
