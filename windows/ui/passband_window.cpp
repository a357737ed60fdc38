/*
 * Builds a slider window for one of three passband kinds. It reports the slider's value on Preset
 * or Set ON without closing the window. report() always emits valueChosen first, then the signal
 * that matches the window's kind and the button pressed.
 */
#include "windows/ui/passband_window.h"

#include "common/ui/slider.h"
#include "windows/ui/place_control.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace ravtune::windows {

PassbandWindow::PassbandWindow(PassbandKind kind, const radiolink::RadioModel& model, int value, QWidget* parent)
    : PopupWindow(QString::fromStdString(passbandCaption(kind)), 380, 180, parent), kind_(kind)
{
    placeControl(new QLabel(QStringLiteral("Wide"), this), 205, 22, 18, 106, 20);
    placeControl(new QLabel(QStringLiteral("Narrow"), this), 136, 284, 18, 106, 20);
    slider_ = placeControl(new ui::Slider(this), 502, 20, 40, 330, 30);
    // The range is set before the value, so a value above passbandMaximum is clamped to it, and 0
    // is the wide end.
    slider_->setRange(0, model.passbandMaximum);
    slider_->setValue(value);
    // Heard by what it sets: from wide (left) to narrow (right).
    slider_->setAccessibleName(windowTitle() + QStringLiteral(", wide to narrow"));
    auto* presetButton = placeControl(new QPushButton(QStringLiteral("Preset"), this), 204, 152, 92, 60, 30);
    auto* setOnButton = placeControl(new QPushButton(QStringLiteral("Set ON"), this), 205, 62, 92, 60, 40);
    auto* closeButton = placeControl(new QPushButton(QStringLiteral("Close"), this), 106, 240, 92, 60, 40);
    connect(presetButton, &QPushButton::clicked, this, &PassbandWindow::preset);
    connect(setOnButton, &QPushButton::clicked, this, &PassbandWindow::setOn);
    // Close sends nothing, and the window deletes itself as every PopupWindow does.
    connect(closeButton, &QPushButton::clicked, this, &PassbandWindow::close);
    slider_->setFocus();
}

void PassbandWindow::preset()
{
    report(false);
}

void PassbandWindow::setOn()
{
    report(true);
}

void PassbandWindow::report(bool on)
{
    const int value = slider_->value();
    // For example, a Hi Cut window at 12 with Set ON emits valueChosen(12, true) and then
    // hiCutSet(12).
    Q_EMIT valueChosen(value, on);
    switch (kind_) {
    case PassbandKind::HiCut: on ? Q_EMIT hiCutSet(value) : Q_EMIT hiCutPreset(value); break;
    case PassbandKind::LoCut: on ? Q_EMIT loCutSet(value) : Q_EMIT loCutPreset(value); break;
    case PassbandKind::Passband: on ? Q_EMIT passbandSet(value) : Q_EMIT passbandPreset(value); break;
    }
}

}  // namespace ravtune::windows
