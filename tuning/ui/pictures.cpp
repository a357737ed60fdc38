/*
 * Draws the tuning window's button pictures and its window icon in code, and gives each picture
 * name the words a screen reader says for it. tuningPicture upper-cases the name and sends it to
 * one of four painters, each filling an opaque RGB32 canvas of fixed size and drawing in red, grey
 * or black on it. pictureMeaning looks up the same upper-cased names in its own table. Because the
 * two functions keep separate lists, a picture added to one and not the other is either drawn with
 * no spoken name or named but null.
 */
#include "tuning/ui/pictures.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace ravtune::tuning::ui {

namespace {

// The same grey as the window's light grey, so the pictures blend into the buttons around them.
const QColor kGrey(192, 192, 192);
const QColor kRed(204, 0, 0);

// Sized in pixels, not points, so that the text fits its fixed canvas whatever the screen's
// resolution.
QFont boldFont(int pixelSize)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPixelSize(pixelSize);
    return f;
}

// Filled at once, so that no pixel of the opaque image is left undefined before painting.
QImage canvas(int w, int h, const QColor& background)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// A large red letter, underlined: the source and split buttons.
QImage letterPicture(QChar letter)
{
    // The letter is centred in the top 32 rows; the underline fills rows 32 to 34, 20 wide,
    // centred, since (58 - 20) / 2 = 19.
    QImage image = canvas(58, 38, kGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(kRed);
    p.setFont(boldFont(28));
    p.drawText(QRect(0, 0, 58, 32), Qt::AlignCenter, QString(letter));
    p.fillRect(QRect(19, 32, 20, 3), kRed);
    return image;
}

// A red arrow up or down: the band jump buttons.
QImage arrowPicture(bool up)
{
    QImage image = canvas(28, 22, kGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    QPolygonF arrow;
    // Head 16 wide, shaft 6 wide, pointing up; mirrored for down.
    const double pts[][2] = {{14, 2}, {23, 11}, {17, 11}, {17, 20}, {11, 20}, {11, 11}, {5, 11}};
    for (const auto& pt : pts)
        arrow << QPointF(pt[0], up ? pt[1] : 22 - pt[1]);
    p.drawPolygon(arrow);
    return image;
}

// "TX" in red on grey, or inverted (grey on red) while transmitting.
QImage transmitPicture(bool inverted)
{
    // Inverted swaps background and pen: grey text on red.
    QImage image = canvas(66, 44, inverted ? kRed : kGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(inverted ? kGrey : kRed);
    p.setFont(boldFont(26));
    p.drawText(QRect(0, 0, 66, 44), Qt::AlignCenter, QStringLiteral("TX"));
    return image;
}

// A clock face over the word TIME with its I underlined: the R-5000 clocks button.
QImage clockPicture()
{
    QImage image = canvas(66, 44, kGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // A radius of 12 around y 14 spans y 2 to 26, which leaves rows 28 to 41 for the word below.
    const QPointF centre(33, 14);
    p.drawEllipse(centre, 12, 12);
    for (int h = 0; h < 12; ++h) {
        // Each hour is pi / 6 apart; sin gives x and minus cos gives y, so hour 0 is at the top
        // and hours run clockwise, each tick drawn from radius 10 out to 12.
        const double a = h * M_PI / 6;
        p.drawLine(QPointF(centre.x() + 10 * std::sin(a), centre.y() - 10 * std::cos(a)),
                   QPointF(centre.x() + 12 * std::sin(a), centre.y() - 12 * std::cos(a)));
    }
    p.setPen(QPen(kRed, 2));
    p.drawLine(centre, QPointF(centre.x(), centre.y() - 9));       // minute hand at 12
    p.drawLine(centre, QPointF(centre.x() + 6, centre.y() + 2));   // hour hand near 4
    p.setPen(Qt::black);
    QFont f = boldFont(11);
    p.setFont(f);
    const QRect textRect(0, 28, 66, 14);
    p.drawText(textRect, Qt::AlignCenter, QStringLiteral("TIME"));
    // Underline the I: its place follows from the text metrics.
    const QFontMetrics fm(f);
    const int start = (66 - fm.horizontalAdvance(QStringLiteral("TIME"))) / 2 + fm.horizontalAdvance(QStringLiteral("T"));
    const int width = fm.horizontalAdvance(QStringLiteral("I"));
    // Row 41 is the last row of the text box, just under the letters.
    p.drawLine(start, 41, start + width, 41);
    return image;
}

}  // namespace

QPixmap tuningPicture(const QString& name)
{
    // Upper-cased so that "splitBN" from the control table matches "SPLITBN".
    const QString key = name.toUpper();
    QImage image;
    if (key == QLatin1String("VFOABN"))
        image = letterPicture(QLatin1Char('A'));
    else if (key == QLatin1String("VFOBBN"))
        image = letterPicture(QLatin1Char('B'));
    else if (key == QLatin1String("MEMBN"))
        image = letterPicture(QLatin1Char('M'));
    else if (key == QLatin1String("SPLITBN"))
        image = letterPicture(QLatin1Char('S'));
    else if (key == QLatin1String("UPBN"))
        image = arrowPicture(true);
    else if (key == QLatin1String("DNBN"))
        image = arrowPicture(false);
    else if (key == QLatin1String("TXBN"))
        image = transmitPicture(false);
    else if (key == QLatin1String("RXBN"))
        image = transmitPicture(true);
    else if (key == QLatin1String("TIBN"))
        image = clockPicture();
    else
        return {};
    return QPixmap::fromImage(image);
}

QString pictureMeaning(const QString& name)
{
    static const struct {
        const char* picture;
        const char* meaning;
    } kMeanings[] = {
        {"VFOABN", "VFO A"},       {"VFOBBN", "VFO B"},         {"MEMBN", "Memory"},
        {"SPLITBN", "Split"},      {"UPBN", "Band up"},         {"DNBN", "Band down"},
        {"TXBN", "Transmit"},      {"RXBN", "Receive"},         {"TIBN", "Clocks"},
    };
    // Upper-cased as in tuningPicture, so both accept the same spellings.
    const QString key = name.toUpper();
    for (const auto& m : kMeanings) {
        if (key == QLatin1String(m.picture))
            return QString::fromLatin1(m.meaning);
    }
    return {};
}

QIcon tuningWindowIcon()
{
    // Transparent, so that the corners outside the rounded dial show whatever lies behind the
    // icon.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A radio's dial: a dark window with a scale and a red needle.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(1.5, 6.5, 29, 19), 3, 3);
    p.setPen(QPen(QColor(255, 255, 0), 1));
    // Ticks every 2 pixels from x 5 to 27; those where x % 10 is 5 (5, 15, 25) reach y 15, the
    // rest stop at y 13.
    for (int x = 5; x <= 27; x += 2)
        p.drawLine(QPointF(x, 10), QPointF(x, x % 10 == 5 ? 15 : 13));
    p.setPen(QPen(QColor(255, 40, 40), 2));
    // A 2-pixel needle across the whole dial at x 17.
    p.drawLine(QPointF(17, 8), QPointF(17, 24));
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace ravtune::tuning::ui
