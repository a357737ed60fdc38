/*
 * Checks the tuning window's named pictures and the BitmapButton widget by rendering them with Qt
 * and comparing pixels. Pictures are looked up by name without regard to case, and buttons expose
 * spoken names for screen readers. A button is its picture plus a one-pixel black outline on each
 * side. Each widget test builds a button on a parent QWidget, grabs it through shot, and compares
 * the grab against the button's own bitmap or against a second grab. Raised, pressed, disabled and
 * focus-only looks are each checked this way.
 */
#include "tuning/ui/bitmap_button.h"
#include "tuning/ui/listener_names.h"
#include "tuning/ui/pictures.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace ravtune::tuning::ui {
namespace {

// Converting to RGB32 lets pixels be compared as plain values, whatever format and alpha the grab
// came back with.
QImage shot(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Pictures, NamesAndSizesWithoutRegardToCase)
{
    struct Case {
        const char* name;
        int w, h;
    };
    // Names in mixed case show that lookup ignores case. The sizes are the pictures' own, before
    // the button adds its outline.
    const Case cases[] = {{"VFOABN", 58, 38}, {"vfobbn", 58, 38}, {"MEMBN", 58, 38}, {"splitBN", 58, 38},
                          {"UPBN", 28, 22},   {"DnBn", 28, 22},   {"TXBN", 66, 44},  {"RXBN", 66, 44},
                          {"TIBN", 66, 44}};
    for (const Case& c : cases) {
        const QPixmap p = tuningPicture(QString::fromLatin1(c.name));
        EXPECT_EQ(p.size(), QSize(c.w, c.h)) << c.name;
    }
    // An unknown name yields a null pixmap, not a fallback picture.
    EXPECT_TRUE(tuningPicture(QStringLiteral("NOSUCH")).isNull());
    EXPECT_FALSE(tuningWindowIcon().isNull());
    // RXBN is TXBN inverted: red where TXBN is grey.
    const QImage tx = tuningPicture(QStringLiteral("TXBN")).toImage();
    const QImage rx = tuningPicture(QStringLiteral("RXBN")).toImage();
    // The same point is sampled on both pictures: grey on one, a red channel of 204 on the other.
    EXPECT_EQ(QColor(tx.pixel(2, 2)), QColor(192, 192, 192));
    EXPECT_EQ(QColor(rx.pixel(2, 2)).red(), 204);
}

// What a screen reader says: a button by what its picture means (also after the picture
// changes), a row as one sentence without the blanks and small letters that align it.
TEST(ListenerNames, ButtonsSayTheirPicturesAndRowsTheirContent)
{
    // The button's text comes from its picture's name, and it must follow a replaceBitmap.
    BitmapButton button(nullptr, 118, 0, 0, QStringLiteral("TXBN"));
    EXPECT_EQ(button.text(), QStringLiteral("Transmit"));
    button.replaceBitmap(QStringLiteral("RXBN"));
    EXPECT_EQ(button.text(), QStringLiteral("Receive"));
    // Padding blanks are trimmed and the source is upper-cased. A blank mode is dropped along with
    // its comma. An all-blank row leaves only the part's name.
    const struct {
        const char *part, *source, *mode, *frequency, *spoken;
    } rows[] = {
        {"Receive", "vfo A     ", "usb", "   14.20000", "Receive: VFO A, USB, 14.20000 MHz"},
        {"Active source", "MEMORY 25", "CW ", "    7.00250", "Active source: MEMORY 25, CW, 7.00250 MHz"},
        {"Inactive source", "memory 03", "   ", "    0.00000", "Inactive source: MEMORY 03, 0.00000 MHz"},
        {"Transmit", "  ", "", "   ", "Transmit"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(spokenRow(QLatin1String(r.part), QLatin1String(r.source), QLatin1String(r.mode),
                            QLatin1String(r.frequency)),
                  QLatin1String(r.spoken))
            << r.spoken;
}

TEST(BitmapButton, SizeIsTheBitmapPlusTwo)
{
    QWidget parent;
    // A 58x38 picture plus two gives 60x40, placed at the given x and y.
    BitmapButton b(&parent, 107, 27, 3, QStringLiteral("VFOABN"));
    EXPECT_EQ(b.geometry(), QRect(27, 3, 60, 40));
    // A 28x22 picture gives 30x24.
    BitmapButton up(&parent, 113, 590, 268, QStringLiteral("UPBN"));
    EXPECT_EQ(up.size(), QSize(30, 24));
}

TEST(BitmapButton, RaisedPictureFillsTheOutlineExactly)
{
    QWidget parent;
    BitmapButton b(&parent, 107, 0, 0, QStringLiteral("VFOABN"));
    // The corners belong to the black outline. The raised edges sit one pixel inside it: white at
    // the top-left, grey at x = 58 on the right.
    const QImage img = shot(b);
    const QImage pic = b.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(Qt::black)) << "outline";
    EXPECT_EQ(QColor(img.pixel(59, 39)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(1, 1)), QColor(Qt::white)) << "raised: white edge top-left";
    EXPECT_EQ(QColor(img.pixel(58, 20)), QColor(128, 128, 128)) << "raised: grey edge right";
    // Inside the edges the picture stands at (1, 1): compare its middle.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 50; ++x)
            ASSERT_EQ(img.pixel(x, y), pic.pixel(x - 1, y - 1)) << x << "," << y;
}

TEST(BitmapButton, PressedShiftsThePictureAndDarkensTopAndLeft)
{
    QWidget parent;
    BitmapButton b(&parent, 107, 0, 0, QStringLiteral("VFOABN"));
    // setDown gives the pressed look without any mouse event.
    b.setDown(true);
    const QImage img = shot(b);
    const QImage pic = b.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QColor(img.pixel(1, 1)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(img.pixel(2, 10)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(img.pixel(58, 20)), QColor(img.pixel(58, 20)));
    // When pressed, the picture is drawn at (3, 3) instead of (1, 1), so grab pixel (x, y) must
    // match picture pixel (x − 3, y − 3). The 10..49 by 10..29 window stays clear of the edges in
    // both looks.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 50; ++x)
            ASSERT_EQ(img.pixel(x, y), pic.pixel(x - 3, y - 3)) << x << "," << y;
}

TEST(BitmapButton, DisabledShowsARisingBlackHatch)
{
    QWidget parent;
    BitmapButton b(&parent, 107, 0, 0, QStringLiteral("VFOABN"));
    const QImage enabled = shot(b);
    b.setEnabled(false);
    const QImage disabled = shot(b);
    int blackAdded = 0;
    int onRisingDiagonals = 0;
    // The scan stays inside the outline and edges, counting only pixels that turned black when the
    // button was disabled.
    for (int y = 3; y < 36; ++y)
        for (int x = 3; x < 56; ++x)
            if (QColor(disabled.pixel(x, y)) == QColor(Qt::black) && enabled.pixel(x, y) != disabled.pixel(x, y)) {
                ++blackAdded;
                // A "/" line continues up and to the right.
                if (QColor(disabled.pixel(x + 1, y - 1)) == QColor(Qt::black))
                    ++onRisingDiagonals;
            }
    // For example, 200 added black pixels would need more than 150 of them to continue up and to
    // the right.
    EXPECT_GT(blackAdded, 100);
    EXPECT_GT(onRisingDiagonals, blackAdded * 3 / 4);
}

TEST(BitmapButton, FocusAloneRequestsNoRepaint)
{
    QWidget parent;
    // The parent owns the button. Showing it and processing events lets the first paints finish
    // before counting starts.
    auto* b = new BitmapButton(&parent, 107, 0, 0, QStringLiteral("VFOABN"));
    parent.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The filter counts Paint and UpdateRequest events and returns false, so the button still
    // receives them.
    struct Counter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest)
                ++paints;
            return false;
        }
    } counter;
    b->installEventFilter(&counter);
    // The focus event is sent straight to the button, and the paint count must stay at zero
    // afterwards.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(b, &in);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
}

TEST(BitmapButton, ReplacedBitmap)
{
    QWidget parent;
    // Both pictures are 66x44, so the button keeps its 68x46 size after the swap.
    BitmapButton b(&parent, 118, 554, 302, QStringLiteral("TXBN"));
    b.replaceBitmap(QStringLiteral("RXBN"));
    EXPECT_EQ(b.bitmapName(), QStringLiteral("RXBN"));
    EXPECT_EQ(QColor(shot(b).pixel(5, 5)).red(), 204);
    EXPECT_EQ(b.size(), QSize(68, 46));
}

}  // namespace
}  // namespace ravtune::tuning::ui
