/*
 * Stores a control's numeric id as a dynamic property on the widget, so any widget can carry one.
 */
#include "common/ui/control_id.h"

#include <QVariant>

namespace ravtune::ui {

namespace {
constexpr const char* kIdProperty = "ravtuneId";
}

void setControlId(QWidget* control, int id)
{
    control->setProperty(kIdProperty, id);
}

int controlId(const QWidget* control)
{
    const QVariant v = control ? control->property(kIdProperty) : QVariant();
    // A null control or one never given an id yields 0.
    return v.isValid() ? v.toInt() : 0;
}

}  // namespace ravtune::ui
