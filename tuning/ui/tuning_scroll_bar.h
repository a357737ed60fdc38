#pragma once

#include "common/ui/slider.h"

namespace ravtune::tuning::ui {

// The slider that also says when a gesture ends: the mouse button or
// the key is released (a held key's repeats end nothing), or a wheel turn is done.
class TuningScrollBar : public ravtune::ui::Slider {
    Q_OBJECT
public:
    explicit TuningScrollBar(QWidget* parent);

Q_SIGNALS:
    void gestureEnded();
    void wheelTurned();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace ravtune::tuning::ui
