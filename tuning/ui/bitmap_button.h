#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace ravtune::tuning::ui {

// A push button that shows a picture: a one-pixel black outline, raised or pressed
// edges, the picture shifted 2 pixels while pressed, a "/" hatch while disabled.
// Its size is the picture's plus 2 each way, fixed at construction; never the default button.
class BitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    BitmapButton(QWidget* parent, int controlId, int x, int y, const QString& bitmapName);

    // Another picture (button 118 while transmitting); the owner hides and shows the
    // button so that it is redrawn.
    void replaceBitmap(const QString& bitmapName);
    const QString& bitmapName() const { return name_; }
    const QPixmap& bitmap() const { return bitmap_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString name_;
    QPixmap bitmap_;
};

}  // namespace ravtune::tuning::ui
