#pragma once

#include "common/ui/command_target.h"
#include "tuning/switch_ops.h"
#include "tuning/tuning_controller.h"
#include "tuning/ui/control_table.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QAbstractButton;
class QButtonGroup;
class QLabel;

namespace ravtune::ui {
class StopDialog;
}

namespace ravtune::tuning::ui {

class BitmapButton;
class TuningScrollBar;

// The tuning window: an MDI child that shows the radio's three sources and turns
// clicks, scrolls and hot keys into commands through its TuningController. It builds
// its controls from the variant's table and renders the controller's Panel.
// Closing it closes the radio link and emits tornDown(), on which the frame ends the program.
class TuningWindow : public QWidget, public ravtune::ui::CommandTarget {
    Q_OBJECT
public:
    // Shows a message box: parent, caption, text ("Unavailable", stop icon, OK).
    using MessageFunction = std::function<void(QWidget*, const QString&, const QString&)>;

    TuningWindow(radiolink::RadioLink& link, const radiolink::RadioModel& model, const std::string& country,
                 int rttyOffset, const bands::UserBands& userBands, ravtune::ui::MenuStates* menus,
                 QWidget* parent = nullptr);
    ~TuningWindow() override;

    // The setup: the full status poll. Runs by itself the first time the window is
    // shown; calling it again does nothing.
    void setup();

    TuningController& controller() { return *controller_; }
    const TuningController& controller() const { return *controller_; }
    Variant variant() const { return variant_; }
    void setMessageFunction(MessageFunction show) { showMessage_ = std::move(show); }

    // What the frame does to the window.
    void setCountry(const std::string& country) { controller_->setCountry(country); }
    void setRttyOffset(int hz) { controller_->setRttyOffset(hz); }
    void setUserBands(const bands::UserBands& userBands) { controller_->setUserBands(userBands); }
    void setAutoscrollInterval(int seconds) { controller_->setAutoscrollInterval(seconds); }
    void setItOffset(int hz) { controller_->setItOffset(hz); }
    // A value from a passband window; setOn checks the matching box.
    void setFilterValue(Filter filter, int value, bool setOn);
    void keyboardTune(int value, int rttyOffset) { controller_->keyboardTune(value, rttyOffset); }
    void iconicUpdate(std::string_view statusReply, int rttyOffset) { controller_->iconicUpdate(statusReply, rttyOffset); }
    // Another program changed the radio (through the shared-radio server): the sources
    // follow its status reply and the display is refreshed as after the user's own change.
    void showOutsideChange(std::string_view statusReply, int rttyOffset)
    {
        controller_->iconicUpdate(statusReply, rttyOffset);
        controller_->refresh();
    }
    void restoreJumpButtons() { controller_->restoreJumpButtons(); }
    const SourceRecord& activeSource() const { return controller_->activeSource(); }
    bool autoscrollRunning() const { return autoscrollTimer_.isActive(); }

    // Command routing (ui::CommandTarget).
    bool handleCommand(int command) override;
    void activationChanged(bool active) override;
    // The frame became the active window again with this child in front (back from a
    // dialog, a pop-up or another program): the activation poll without MDI activation.
    void frameActivated();

Q_SIGNALS:
    void clocksRequested();                // 1125
    void itOffsetRequested();              // 1126
    void passbandRequested(ravtune::tuning::Filter filter);  // its "set" button
    void tornDown();                       // the radio link is closed; the program ends

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void finishByModel();
    void connectControls();
    void render();
    void applyRowColours(bool split);
    void startAutoscroll();
    void stopAutoscroll();
    void teardown();
    template <class T>
    T* control(int id) const;

    radiolink::RadioLink& link_;
    const radiolink::RadioModel& model_;
    Variant variant_;
    std::unique_ptr<TuningController> controller_;
    MessageFunction showMessage_;
    QButtonGroup* tunableGroup_ = nullptr;
    QButtonGroup* modeGroup_ = nullptr;
    QButtonGroup* antennaGroup_ = nullptr;
    TuningScrollBar* mainBar_ = nullptr;
    TuningScrollBar* fineBar_ = nullptr;
    std::map<int, QWidget*> controls_;
    QTimer autoscrollTimer_;  // timer 2
    QPointer<ravtune::ui::StopDialog> stopDialog_;
    bool setupDone_ = false;
    bool tornDown_ = false;
    bool rendering_ = false;
};

}  // namespace ravtune::tuning::ui
