#pragma once

#include <QScrollBar>

namespace ravtune::ui {

// The horizontal scroll bar every slider of the program uses (the tuning bars, IT offset,
// passband). QScrollBar inverts its keys by default, which on a horizontal bar makes
// Right and PageUp move it down; here the keys go the way the arrows do: Right, PageUp
// and End up the scale, Left, PageDown and Home down. One unit a key or arrow, ten a page.
class Slider : public QScrollBar {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr) : QScrollBar(Qt::Horizontal, parent)
    {
        setInvertedControls(false);
        setFocusPolicy(Qt::StrongFocus);
        setSingleStep(1);
        setPageStep(10);
    }
};

}  // namespace ravtune::ui
