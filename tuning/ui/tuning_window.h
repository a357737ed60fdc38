#pragma once

#include "common/command_target.h"
#include "session/gui_relay.h"
#include "session/radio_session.h"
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
class QProgressBar;

namespace ravtune::ui {
class StopDialog;
}

namespace ravtune::tuning::ui {

class BitmapButton;
class TuningScrollBar;

// The tuning window: an MDI child that shows the radio's three sources and turns
// clicks, scrolls and hot keys into commands through its TuningController. It builds
// its controls from the variant's table and renders the controller's Panel.
// The controller belongs to the radio session: each click is one operation on it, and
// the window renders the copy of the panel each operation hands back.
// Closing it closes the radio link and emits tornDown(), on which the frame ends the program.
class TuningWindow : public QWidget, public ravtune::ui::CommandTarget {
    Q_OBJECT
public:
    // Shows a message box: parent, caption, text ("Unavailable", stop icon, OK).
    using MessageFunction = std::function<void(QWidget*, const QString&, const QString&)>;

    TuningWindow(session::RadioSession& session, const radiolink::RadioModel& model, const std::string& country,
                 int rttyOffset, const bands::UserBands& userBands, ravtune::ui::MenuStates* menus,
                 QWidget* parent = nullptr);
    ~TuningWindow() override;

    // The setup: the full status poll. Runs by itself the first time the window is
    // shown; calling it again does nothing.
    void setup();

    // The logic itself: inside an operation of the session (or in a test, inline).
    TuningController& controller() { return *controller_; }
    const TuningController& controller() const { return *controller_; }
    Variant variant() const { return variant_; }
    void setMessageFunction(MessageFunction show) { showMessage_ = std::move(show); }

    // What the frame does to the window; each is an operation of the session.
    void setCountry(const std::string& country);
    void setRttyOffset(int hz);
    // A copy goes to the controller: call again after the frame's collection changed.
    void setUserBands(const bands::UserBands& userBands);
    void setAutoscrollInterval(int seconds);
    void setItOffset(int hz);
    // A value from a passband window; setOn checks the matching box.
    void setFilterValue(Filter filter, int value, bool setOn);
    void keyboardTune(int value, int rttyOffset);
    // The signal meter's reading as the radio gives it ("SM"): the bar and its S-units. The
    // meter is there only on a radio that has one.
    void showSignal(int reading);
    // One operation of the session on the controller; then (optional) on the GUI thread
    // once it has ended.
    void operate(std::function<void(TuningController&)> action, std::function<void()> then = {});
    // The controller, for an operation that outlives a click (the restore sequence).
    std::shared_ptr<TuningController> logic() const { return controller_; }
    // The sources and settings as the last operation left them (what is shown).
    const TuningState& shownState() const { return shownState_; }
    const SourceRecord& activeSource() const { return shownState_.active; }
    // From the start to STOP (the timer starts once the first step has ended).
    bool autoscrollRunning() const { return autoscrolling_; }
    const QTimer& autoscrollTimer() const { return autoscrollTimer_; }  // timer 2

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
    void rendered();                       // the controls show what an operation left

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void finishByModel();
    void buildSignalMeter();
    void connectControls();
    void orderTabStops();
    void render();
    void applyRowColours(bool split);
    void startAutoscroll();
    void stopAutoscroll();
    void teardown();
    template <class T>
    T* control(int id) const;

    session::RadioSession& session_;
    const radiolink::RadioModel& model_;
    Variant variant_;
    std::shared_ptr<TuningController> controller_;  // operations keep it while they run
    ravtune::ui::MenuStates* menus_;  // the frame's; set from the panel as it is rendered
    std::shared_ptr<session::GuiRelay> relay_;
    Panel shownPanel_;          // what the last operation left, as rendered
    TuningState shownState_;
    int autoscrollSeconds_ = 0;
    MessageFunction showMessage_;
    QButtonGroup* tunableGroup_ = nullptr;
    QButtonGroup* modeGroup_ = nullptr;
    QButtonGroup* antennaGroup_ = nullptr;
    TuningScrollBar* mainBar_ = nullptr;
    TuningScrollBar* fineBar_ = nullptr;
    QProgressBar* signalBar_ = nullptr;  // 150, with its reading in 151
    std::map<int, QWidget*> controls_;
    QTimer autoscrollTimer_;  // timer 2
    QPointer<ravtune::ui::StopDialog> stopDialog_;
    bool autoscrolling_ = false;
    bool setupDone_ = false;
    bool tornDown_ = false;
    bool rendering_ = false;
};

}  // namespace ravtune::tuning::ui
