/*
 * A tuning window that builds its controls from the variant's control table, sends each user
 * action to a TuningController through the radio session, and redraws itself from the Panel the
 * controller produces. Every action goes through operate, which hands the session a closure that
 * lends the controller the link for that one action. The controller's hooks fire during operations
 * and post their results through relay_, where render copies shownPanel_ into labels, bars,
 * checks, menus and spoken names. Id lookups go through controls_, filled from the table and by
 * the signal meter, and a control a variant lacks is simply absent from it. teardown runs once,
 * from close or destruction, and stops autoscroll, drops the outside-change taker and closes the
 * link.
 */
#include "tuning/ui/tuning_window.h"

#include "common/commands.h"
#include "common/ui/accessible_roles.h"
#include "common/ui/byte_text.h"
#include "common/ui/control_id.h"
#include "common/ui/gui_thread.h"
#include "common/ui/stop_dialog.h"
#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiolink/signal_meter.h"
#include "tuning/ui/bitmap_button.h"
#include "tuning/ui/listener_names.h"
#include "tuning/ui/pictures.h"
#include "tuning/ui/tuning_scroll_bar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace ravtune::tuning::ui {

namespace cmd = ravtune::ui::cmd;
using ravtune::ui::setControlId;

namespace {

// The same grey as the pictures' background, for the window and its buttons.
const QColor kLightGrey(192, 192, 192);

// The logic's texts are bytes, one a character: the scale title may be a band label typed
// into an older version's profile or taken from a memory comment.
QString qs(const std::string& text)
{
    return ravtune::ui::fromBytes(text);
}

// The default for showMessage_: a modal critical box, used for each notice the controller posts.
void showStopBox(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

// Mode buttons and the digits they send.
struct ModeButton {
    // The digit is what changeMode sends, what model_.hasMode is asked about and what
    // p.checkedMode is compared with; 617 (CWN) exists only on the TS140S, so every lookup of a
    // mode button checks for null.
    int id;
    char digit;
};
constexpr ModeButton kModeButtons[] = {{601, '1'}, {602, '2'}, {603, '5'}, {604, '4'},
                                       {605, '6'}, {606, '3'}, {617, '7'}};

// Each source row's source, mode and frequency labels, in the order render fills them from a
// DisplayRow.
constexpr int kRowIds[3][3] = {{124, 123, 122}, {128, 127, 126}, {131, 130, 129}};

}  // namespace

// Null both when the id is absent in this variant and when its widget is not a T.
template <class T>
T* TuningWindow::control(int id) const
{
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : qobject_cast<T*>(it->second);
}

// shownPanel_ and shownState_ are taken from the controller before any operation, so the first
// render has a panel. autoscrollSeconds_ is the interval in ms divided by 1024 (10240 ms gives
// 10), the inverse of the seconds * 1024 the timer starts with.
TuningWindow::TuningWindow(session::RadioSession& session, const radiolink::RadioModel& model,
                           const std::string& country, int rttyOffset, const bands::UserBands& userBands,
                           ravtune::ui::MenuStates* menus, QWidget* parent)
    : QWidget(parent),
      session_(session),
      model_(model),
      variant_(model.layout),
      controller_(std::make_shared<TuningController>(TuningSettings{&model, country, rttyOffset}, userBands)),
      menus_(menus),
      relay_(session::GuiRelay::to(this)),
      shownPanel_(controller_->panel()),
      shownState_(controller_->state()),
      autoscrollSeconds_(controller_->autoscrollIntervalMs() / 1024),
      showMessage_(showStopBox)
{
    setObjectName(QStringLiteral("tuner"));
    setWindowTitle(qs(std::string(model.caption)));
    setWindowIcon(tuningWindowIcon());
    resize(650, 390);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kLightGrey);
    pal.setColor(QPalette::Button, kLightGrey);
    setPalette(pal);

    // The order matters: the controls must exist before finishByModel adjusts them, the meter adds
    // its own, the connections are made and the tab order looks every id up.
    ravtune::ui::installProgramAccessibility();
    buildControls();
    finishByModel();
    buildSignalMeter();
    connectControls();
    orderTabStops();

    // An immutable shared copy, so operations queued later read the bands as they were here.
    controller_->setUserBands(std::make_shared<const bands::UserBands>(userBands));
    // The hooks run inside operations; what they show reaches the window through the relay.
    TuningHooks& hooks = controller_->hooks();
    TuningController* logic = controller_.get();
    // takePanel runs inside the operation and the panel travels by value into the posted closure,
    // so render shows the panel as it was when this hook fired.
    hooks.panelChanged = [this, logic, relay = relay_] {
        relay->post([this, panel = logic->takePanel(), state = logic->state()] {
            shownPanel_ = panel;
            shownState_ = state;
            render();
        });
    };
    hooks.focus = [this, relay = relay_](int id) {
        // Id 501 focuses the fine bar; any other id focuses the main bar.
        relay->post([this, id] { (id == 501 ? fineBar_ : mainBar_)->setFocus(); });
    };
    hooks.notify = [this, relay = relay_](const Notice& n) {
        relay->post([this, n] { showMessage_(this, qs(n.caption), qs(n.text)); });
    };
    hooks.openClocks = [this, relay = relay_] { relay->post([this] { Q_EMIT clocksRequested(); }); };
    hooks.openItOffset = [this, relay = relay_] { relay->post([this] { Q_EMIT itOffsetRequested(); }); };
    // The radio changed outside the program: one path, whoever saw it.
    // A full poll still owed (its status came late) is made instead, on the link of the
    // operation that saw the change.
    session_.setOutsideChangeTaker([logic = controller_, session = &session_](const std::string& status,
                                                                               const std::string& transmit) {
        // The taker holds the controller and the session, not the window, and lends the link only
        // for the call, as operate does, so the controller keeps no link afterwards.
        if (logic->state().fullPollOwed) {
            logic->useLink(&session->link());
            logic->fullStatusPoll();
            logic->useLink(nullptr);
            return;
        }
        logic->outsideChange(status, transmit);
    });

    // Precise, so that intervals of whole seconds stay close to the requested length.
    autoscrollTimer_.setTimerType(Qt::PreciseTimer);
    connect(&autoscrollTimer_, &QTimer::timeout, this, [this] { operate([](TuningController& c) { c.autoscrollStep(); }); });
    // The first render shows the initial panel before any reply from the radio.
    render();
}

TuningWindow::~TuningWindow()
{
    // teardown does nothing the second time, so a window already closed only detaches the relay
    // here.
    teardown();
    relay_->detach();
}

// Every controller call from the window passes through here. The link is set only for the length
// of the action and cleared after it, and any status the session read earlier is forgotten first.
void TuningWindow::operate(std::function<void(TuningController&)> action, std::function<void()> then)
{
    session_.run([session = &session_, logic = controller_, action = std::move(action)](radiolink::RadioLink& link) {
        // What the window does may change the radio: a status read before it no longer
        // answers a client.
        session->forgetStatus();
        logic->useLink(&link);
        action(*logic);
        logic->useLink(nullptr);
    },
                 std::move(then), this);
}

void TuningWindow::setCountry(const std::string& country)
{
    operate([country](TuningController& c) { c.setCountry(country); });
}

void TuningWindow::setRttyOffset(int hz)
{
    operate([hz](TuningController& c) { c.setRttyOffset(hz); });
}

void TuningWindow::setUserBands(const bands::UserBands& userBands)
{
    operate([copy = std::make_shared<const bands::UserBands>(userBands)](TuningController& c) { c.setUserBands(copy); });
}

void TuningWindow::setAutoscrollInterval(int seconds)
{
    // Stored on the window at once, because startAutoscroll reads autoscrollSeconds_ when it
    // starts the timer; the controller gets its own value in an operation.
    autoscrollSeconds_ = seconds;
    operate([seconds](TuningController& c) { c.setAutoscrollInterval(seconds); });
}

void TuningWindow::setItOffset(int hz)
{
    operate([hz](TuningController& c) { c.setItOffset(hz); });
}

void TuningWindow::keyboardTune(int value, int rttyOffset)
{
    operate([value, rttyOffset](TuningController& c) { c.keyboardTune(value, rttyOffset); });
}

void TuningWindow::buildControls()
{
    // The groups are parented to the window and filled after the loop, once every button exists.
    tunableGroup_ = new QButtonGroup(this);
    modeGroup_ = new QButtonGroup(this);
    antennaGroup_ = new QButtonGroup(this);
    const bool r5000 = variant_ == Variant::R5000;

    for (const ControlSpec& row : controlTable(variant_)) {
        const QString text = QString::fromLatin1(row.text);
        QWidget* w = nullptr;
        switch (row.kind) {
        case ControlKind::BitmapButton:
            // Placed at the table's x and y; the button sizes itself from its picture, so the
            // geometry step below skips it.
            w = new BitmapButton(this, row.id, row.geometry.x(), row.geometry.y(), text);
            break;
        case ControlKind::PushButton: {
            auto* b = new QPushButton(text, this);
            // Not auto-default, like the bitmap buttons, which are never the default button.
            b->setAutoDefault(false);
            w = b;
            break;
        }
        case ControlKind::CheckBox:
            w = new QCheckBox(text, this);
            break;
        case ControlKind::RadioButton:
            // RIT and XIT are check boxes on the transceivers; antenna 1 and 2 stay radio buttons.
            if ((row.id == 610 || row.id == 611) && !r5000) {
                w = new QCheckBox(text, this);
            } else {
                // Each joins a button group, which keeps one checked; auto-exclusive too,
                // so a screen reader hears one choice among several, not a check box.
                auto* r = new QRadioButton(text, this);
                r->setAutoExclusive(true);
                w = r;
            }
            break;
        case ControlKind::Static:
        case ControlKind::CentredStatic: {
            auto* l = new QLabel(text, this);
            const Qt::Alignment h = row.kind == ControlKind::CentredStatic ? Qt::AlignHCenter : Qt::AlignLeft;
            l->setAlignment(h | Qt::AlignTop);
            // Plain text, so that a band label or memory comment with markup characters shows as
            // typed.
            l->setTextFormat(Qt::PlainText);
            w = l;
            break;
        }
        case ControlKind::GroupBox:
            w = new QGroupBox(text, this);
            break;
        case ControlKind::HiddenGroup:
            w = new QGroupBox(this);
            break;
        case ControlKind::ScrollBar: {
            auto* bar = new TuningScrollBar(this);
            (row.id == 500 ? mainBar_ : fineBar_) = bar;
            w = bar;
            break;
        }
        }
        setControlId(w, row.id);
        if (row.kind != ControlKind::BitmapButton) {
            QRect g = row.geometry;
            // A height of 0 takes the bar's own preferred height, as for the fine bar 501.
            if (row.kind == ControlKind::ScrollBar && g.height() == 0)
                g.setHeight(w->sizeHint().height());
            w->setGeometry(g);
        }
        if (row.kind == ControlKind::HiddenGroup)
            w->setVisible(false);
        // Keyed by id; each id appears once in any variant's table, so no entry is overwritten.
        controls_[row.id] = w;
    }

    // The group ids are the control ids, so idClicked gives 607, 608 or 609 and the row is id -
    // 607.
    for (int id : {607, 608, 609})
        tunableGroup_->addButton(control<QAbstractButton>(id), id);
    for (const ModeButton& m : kModeButtons)
        if (auto* b = control<QAbstractButton>(m.id))
            modeGroup_->addButton(b, m.id);
    // Only the R-5000's 610 and 611 are radio buttons; the transceivers' check boxes stay out of
    // any group.
    if (r5000) {
        antennaGroup_->addButton(control<QAbstractButton>(610), 610);
        antennaGroup_->addButton(control<QAbstractButton>(611), 611);
    }
    tunableGroup_->setExclusive(true);
    modeGroup_->setExclusive(true);
    antennaGroup_->setExclusive(true);

    // Buddies make each label's access key move the focus to its control; these four labels then
    // take AutoText.
    control<QLabel>(141)->setBuddy(mainBar_);
    control<QLabel>(132)->setBuddy(fineBar_);
    control<QLabel>(136)->setBuddy(control<QWidget>(610));
    control<QLabel>(137)->setBuddy(control<QWidget>(611));
    for (int id : {141, 132, 136, 137})
        control<QLabel>(id)->setTextFormat(Qt::AutoText);
}

void TuningWindow::finishByModel()
{
    // The source buttons are pictures: their keys are told where the pointer rests.
    for (const auto& [id, key] : {std::pair{107, "Ctrl+A"}, {108, "Ctrl+B"}, {109, "Ctrl+M"}, {203, "Ctrl+Shift+S"}})
        if (auto* b = control<QAbstractButton>(id))
            b->setToolTip(QStringLiteral("%1 (%2)").arg(b->text(), QLatin1String(key)));
    // A control the radio lacks is disabled and says why in its tool tip, rather than removed, so
    // the layout and tab order stay the same.
    if (model_.controls.disablesMissing) {
        const QString radio = qs(std::string(model_.name));
        auto lacks = [this](int id, const QString& why) {
            if (auto* w = control<QWidget>(id)) {
                w->setEnabled(false);
                w->setToolTip(why);
            }
        };
        if (!model_.controls.split)
            lacks(203, QStringLiteral("The %1 has no split command").arg(radio));
        if (!model_.hasMemoryCommands())
            lacks(115, QStringLiteral("The %1 has no command that writes a memory channel").arg(radio));
        // The tool tip names the mode by its button's caption, for example "The <radio> has no FM
        // mode".
        for (const ModeButton& m : kModeButtons)
            if (!model_.hasMode(m.digit))
                if (auto* b = control<QAbstractButton>(m.id))
                    lacks(m.id, QStringLiteral("The %1 has no %2 mode").arg(radio, b->text()));
    }
    if (variant_ != Variant::R5000) {
        // Transmit stays in while the radio transmits; its picture says Receive then,
        // but a listener hears the one switch, pressed or not.
        auto* tx = control<QAbstractButton>(118);
        // Marked before it becomes checkable: that change already asks for its interface.
        tx->setProperty(ravtune::ui::kSwitchProperty, true);
        // Checkable, so that render can show transmit as pressed while the radio transmits.
        tx->setCheckable(true);
        tx->setAccessibleName(QStringLiteral("Transmit"));
        // Renewed after the name and switch mark are set, so a screen reader sees them.
        ravtune::ui::renewAccessibleInterface(tx);
        auto* iset = control<QWidget>(119);
        iset->setAccessibleName(QStringLiteral("IT offset"));
        iset->setAccessibleDescription(
            QStringLiteral("Opens the IT offset window, which sets the RIT and XIT offset in Hz"));
    }
    auto* l136 = control<QLabel>(136);
    auto* l137 = control<QLabel>(137);
    // Three cases: antenna radios caption 610 "   Ant"; radios without XIT hide 611, blank label
    // 137 and caption 136 "&RIT"; others caption both labels.
    if (model_.controls.antenna) {
        control<QAbstractButton>(610)->setText(QStringLiteral("   Ant"));
    } else if (!model_.controls.xit) {
        control<QWidget>(611)->hide();
        l136->setText(QStringLiteral("&RIT"));
        l137->setText(QString());
    } else {
        l136->setText(QStringLiteral("&RIT"));
        l137->setText(QStringLiteral("&XIT"));
    }
}

void TuningWindow::buildSignalMeter()
{
    const radiolink::SignalMeter& meter = model_.meter;
    // Without a meter no signal controls are made, signalBar_ stays null and showSignal returns at
    // once.
    if (!meter.present())
        return;
    // Below the tuning panel: "Signal", the bar from the meter's bottom to its full scale,
    // and the reading in S-units (dB over S9 above it).
    auto* caption = new QLabel(QStringLiteral("Signal"), this);
    caption->setGeometry(12, 356, 44, 18);
    setControlId(caption, 149);
    signalBar_ = new QProgressBar(this);
    signalBar_->setGeometry(58, 357, 220, 16);
    // The bar runs from the scale's first reading to the meter's full scale and starts empty.
    signalBar_->setRange(meter.scale.front().reading, meter.fullScale());
    signalBar_->setValue(meter.scale.front().reading);
    signalBar_->setTextVisible(false);
    setControlId(signalBar_, 150);
    auto* reading = new QLabel(this);
    reading->setGeometry(286, 356, 110, 18);
    reading->setTextFormat(Qt::PlainText);
    setControlId(reading, 151);
    caption->setBuddy(signalBar_);
    // Added to controls_ after the table, so control<QLabel>(151) finds the reading label in
    // showSignal.
    controls_[149] = caption;
    controls_[150] = signalBar_;
    controls_[151] = reading;
    // Nothing read yet (following off, or its first turn still to come): no reading shown.
    signalBar_->setAccessibleName(QStringLiteral("Signal"));
}

void TuningWindow::showSignal(int reading)
{
    ravtune::ui::assertGuiThread();
    if (!signalBar_)
        return;
    const radiolink::SignalMeter& meter = model_.meter;
    const QString text = QString::fromStdString(radiolink::signalText(radiolink::strengthDb(meter, reading)));
    // Clamped, so a reading beyond the scale shows a full or empty bar while the text and spoken
    // name still use the reading itself.
    signalBar_->setValue(std::clamp(reading, signalBar_->minimum(), signalBar_->maximum()));
    signalBar_->setAccessibleName(QStringLiteral("Signal %1").arg(text));
    control<QLabel>(151)->setText(text);
}

void TuningWindow::orderTabStops()
{
    // Tab reads the window as it is laid out: the source buttons along the top, the
    // source rows, the tuning panel (bars, modes, passband, copies, RIT/XIT), then the
    // column of buttons on the right.
    std::vector<int> order = {107, 108, 109, 203, 607, 608, 609, 500};
    for (const ModeButton& m : kModeButtons)
        order.push_back(m.id);
    for (int id : {268, 220, 269, 221, 270, 222, 501, 204, 205, 115, 610, 119, 261, 611, 110, 111, 112, 117, 114,
                   113, 118})
        order.push_back(id);
    // An id absent in this variant, or one that takes no focus, is skipped and the chain continues
    // from the last control kept: on the R-5000, with no 203, 109 is followed by 607.
    QWidget* previous = nullptr;
    for (int id : order) {
        QWidget* w = control<QWidget>(id);
        if (!w || w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void TuningWindow::connectControls()
{
    // An id absent in this variant gets no connection; actions taking a bool receive the button's
    // checked state after the click.
    auto onClick = [this](int id, auto&& action) {
        if (auto* b = control<QAbstractButton>(id))
            connect(b, &QAbstractButton::clicked, this, std::forward<decltype(action)>(action));
    };
    onClick(107, [this] { operate([](TuningController& c) { c.selectSource('0'); }); });
    onClick(108, [this] { operate([](TuningController& c) { c.selectSource('1'); }); });
    onClick(109, [this] { operate([](TuningController& c) { c.selectSource('2'); }); });
    onClick(203, [this] { operate([](TuningController& c) { c.toggleSplit(); }); });
    onClick(204, [this] { operate([](TuningController& c) { c.copyToVfo('0'); }); });
    onClick(205, [this] { operate([](TuningController& c) { c.copyToVfo('1'); }); });
    onClick(115, [this] { operate([](TuningController& c) { c.copyToMemory(); }); });
    onClick(110, [this] { operate([](TuningController& c) { c.tuneWideband(); }); });
    onClick(111, [this] { operate([](TuningController& c) { c.tuneOneMegahertz(); }); });
    onClick(112, [this] { operate([](TuningController& c) { c.tuneBand(); }); });
    onClick(117, [this] { operate([](TuningController& c) { c.tuneSubBand(); }); });
    onClick(113, [this] { operate([](TuningController& c) { c.bandUpDown(bands::Direction::Up); }); });
    onClick(114, [this] { operate([](TuningController& c) { c.bandUpDown(bands::Direction::Down); }); });
    onClick(118, [this] { operate([](TuningController& c) { c.transmitOrClocks(); }); });
    onClick(119, [this] { operate([](TuningController& c) { c.openItOffset(); }); });
    // The passband set buttons start no operation; they emit passbandRequested.
    onClick(220, [this] { Q_EMIT passbandRequested(Filter::HiCut); });
    onClick(221, [this] { Q_EMIT passbandRequested(Filter::LoCut); });
    onClick(222, [this] { Q_EMIT passbandRequested(Filter::Passband); });
    onClick(610, [this](bool checked) { operate([checked](TuningController& c) { c.ritOrFirstAntenna(checked); }); });
    onClick(611, [this](bool checked) { operate([checked](TuningController& c) { c.xitOrSecondAntenna(checked); }); });
    onClick(261, [this](bool checked) { operate([checked](TuningController& c) { c.power(checked); }); });
    onClick(268, [this](bool checked) { operate([checked](TuningController& c) { c.filterSwitch(Filter::HiCut, checked); }); });
    onClick(269, [this](bool checked) { operate([checked](TuningController& c) { c.filterSwitch(Filter::LoCut, checked); }); });
    onClick(270, [this](bool checked) { operate([checked](TuningController& c) { c.filterSwitch(Filter::Passband, checked); }); });

    // 607, 608 and 609 become rows 0, 1 and 2.
    connect(tunableGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { operate([id](TuningController& c) { c.chooseTunable(id - 607); }); });
    connect(modeGroup_, &QButtonGroup::idClicked, this, [this](int) {
        // Read after the click from whichever mode button is now checked; the digit stays empty if
        // none is.
        std::optional<char> digit;
        for (const ModeButton& m : kModeButtons)
            if (auto* b = control<QAbstractButton>(m.id); b && b->isChecked())
                digit = m.digit;
        operate([digit](TuningController& c) { c.changeMode(digit); });
    });

    // Main scroll bar: dragging the thumb sends nothing; a movement arms and the end of
    // the gesture (button or key released, thumb dropped) tunes once.
    auto main = [this](ScrollNotice notice, int position) {
        operate([notice, position](TuningController& c) { c.mainScroll(notice, position); });
    };
    // SliderMove is a thumb drag and becomes ThumbTrack; arrows and page steps become Move. The
    // slider position is read because during actionTriggered it already holds the new place while
    // value() does not yet.
    connect(mainBar_, &QAbstractSlider::actionTriggered, this, [this, main](int action) {
        main(action == QAbstractSlider::SliderMove ? ScrollNotice::ThumbTrack : ScrollNotice::Move,
             mainBar_->sliderPosition());
    });
    connect(mainBar_, &QAbstractSlider::sliderReleased, this,
            [this, main] { main(ScrollNotice::Move, mainBar_->sliderPosition()); });
    // At the end of a gesture the value has settled, so value() is used.
    connect(mainBar_, &TuningScrollBar::gestureEnded, this,
            [this, main] { main(ScrollNotice::EndScroll, mainBar_->value()); });
    connect(mainBar_, &TuningScrollBar::wheelTurned, this, [this] {
        // A wheel turn has no release, so Move and EndScroll are sent together in one operation.
        operate([position = mainBar_->value()](TuningController& c) {
            c.mainScroll(ScrollNotice::Move, position);
            c.mainScroll(ScrollNotice::EndScroll, position);
        });
    });
    // Fine scroll bar: every movement tunes; the end of a gesture adds nothing.
    auto fine = [this](ScrollNotice notice, int position) {
        operate([notice, position](TuningController& c) { c.fineScroll(notice, position); });
    };
    connect(fineBar_, &QAbstractSlider::actionTriggered, this, [this, fine](int action) {
        fine(action == QAbstractSlider::SliderMove ? ScrollNotice::ThumbTrack : ScrollNotice::Move,
             fineBar_->sliderPosition());
    });
    connect(fineBar_, &QAbstractSlider::sliderReleased, this,
            [this, fine] { fine(ScrollNotice::Move, fineBar_->sliderPosition()); });
    // The fine bar ignores gestureEnded; each wheel turn is one Move.
    connect(fineBar_, &TuningScrollBar::wheelTurned, this,
            [this, fine] { fine(ScrollNotice::Move, fineBar_->value()); });
}

void TuningWindow::setup()
{
    // Only the first call counts, whether it comes from the first show or the first activation.
    if (setupDone_)
        return;
    setupDone_ = true;
    mainBar_->setFocus();
    operate([](TuningController& c) { c.fullStatusPoll(); });
}

void TuningWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setup();
}

void TuningWindow::setFilterValue(Filter filter, int value, bool setOn)
{
    operate([filter, value, setOn](TuningController& c) { c.setFilterValue(filter, value, setOn); });
}

bool TuningWindow::handleCommand(int command)
{
    // run takes a controller member with no arguments; with takes a whole closure. Both report the
    // command as handled.
    const auto run = [this](void (TuningController::*action)()) {
        operate([action](TuningController& c) { (c.*action)(); });
        return true;
    };
    const auto with = [this](auto action) {
        operate(action);
        return true;
    };
    switch (command) {
    case cmd::SelectVfoA: return with([](TuningController& c) { c.selectSource('0'); });
    case cmd::SelectVfoB: return with([](TuningController& c) { c.selectSource('1'); });
    case cmd::SelectMemory: return with([](TuningController& c) { c.selectSource('2'); });
    case cmd::ToggleSplit: {
        // As a click: nothing on a radio without split, whose button is disabled.
        auto* split = control<QAbstractButton>(203);
        if (!split)
            return false;
        split->click();
        return true;
    }
    case cmd::Wide: return run(&TuningController::tuneWideband);
    case cmd::OneMhz: return run(&TuningController::tuneOneMegahertz);
    case cmd::Band: return run(&TuningController::tuneBand);
    case cmd::Sub: return run(&TuningController::tuneSubBand);
    case cmd::ToggleRitOrFirstAntenna: return run(&TuningController::toggleRitOrFirstAntenna);
    case cmd::ToggleXitOrSecondAntenna: return run(&TuningController::toggleXitOrSecondAntenna);
    case cmd::ClockOrOffset: return run(&TuningController::clockOrOffsetKey);
    // Focus commands act on the window directly, with no operation.
    case cmd::FocusFine: fineBar_->setFocus(); return true;
    case cmd::FocusTunable: mainBar_->setFocus(); return true;
    case cmd::AutoscrollStart: startAutoscroll(); return true;
    case cmd::MwStep10: return with([](TuningController& c) { c.setMwStep(10); });
    case cmd::MwStep9: return with([](TuningController& c) { c.setMwStep(9); });
    case cmd::Reset: return run(&TuningController::reset);
    case cmd::ServiceHam:
    case cmd::ServiceBroadcast:
    case cmd::ServiceTime:
    case cmd::ServiceAero:
    case cmd::ServiceMarine:
    case cmd::ServiceUser: return with([command](TuningController& c) { c.serviceJump(command); });
    // false leaves every other command to the caller.
    default: return false;
    }
}

void TuningWindow::activationChanged(bool active)
{
    // Taking the focus while another child comes to front would bring this one back.
    if (!active)
        return;
    // setup comes first, so a window activated before it is shown still makes its first full poll.
    setup();
    operate([](TuningController& c) { c.activated(true); });
    mainBar_->setFocus();
}

void TuningWindow::frameActivated()
{
    // The frame's activation tells the controller false, the window's own activation true.
    operate([](TuningController& c) { c.activated(false); });
    mainBar_->setFocus();
}

void TuningWindow::startAutoscroll()
{
    // The stop dialog's request ends autoscroll through stopAutoscroll.
    auto* stop = new ravtune::ui::StopDialog(ravtune::ui::StopDialog::Kind::Autoscroll, this);
    connect(stop, &ravtune::ui::StopDialog::stopRequested, this, [this] { stopAutoscroll(); });
    stopDialog_ = stop;
    stop->show();
    autoscrolling_ = true;
    // The first interval counts from the end of the first step's exchanges.
    operate([](TuningController& c) { c.autoscrollStep(); },
            [this] {
                // Checked again here because autoscroll may have been stopped while the first step
                // ran; 10 seconds gives 10240 ms.
                if (autoscrolling_)
                    autoscrollTimer_.start(autoscrollSeconds_ * 1024);
            });
}

void TuningWindow::stopAutoscroll()
{
    autoscrolling_ = false;
    autoscrollTimer_.stop();
}

void TuningWindow::closeEvent(QCloseEvent* event)
{
    teardown();
    event->accept();
}

void TuningWindow::teardown()
{
    // Runs once, whether reached from closeEvent or the destructor.
    if (tornDown_)
        return;
    tornDown_ = true;
    autoscrolling_ = false;
    autoscrollTimer_.stop();
    // The taker is cleared before the link is closed, so a change seen during the close reaches no
    // controller.
    session_.setOutsideChangeTaker({});
    session_.run([&model = model_](radiolink::RadioLink& link) { link.close(model); });
    Q_EMIT tornDown();
}

void TuningWindow::render()
{
    ravtune::ui::assertGuiThread();
    // The frame's menus as the operation left them; made once.
    for (const MenuChange& change : std::exchange(shownPanel_.menuChanges, {})) {
        if (!menus_)
            continue;
        if (change.kind == MenuChange::Kind::Popup)
            menus_->setPopupEnabled(change.id, change.enabled);
        else
            menus_->setCommandEnabled(change.id, change.enabled);
    }
    const Panel& p = shownPanel_;
    auto setText = [this](int id, const std::string& text) {
        if (auto* l = control<QLabel>(id))
            l->setText(qs(text));
    };
    setText(125, p.scaleTitle);
    setText(120, p.lowLabel);
    setText(142, p.centreLabel);
    setText(121, p.highLabel);
    setText(147, p.stepText);
    setText(139, p.activeLabel);
    setText(140, p.inactiveLabel);
    for (int row = 0; row < 3; ++row) {
        const DisplayRow& r = p.rows[static_cast<std::size_t>(row)];
        setText(kRowIds[row][0], r.name);
        setText(kRowIds[row][1], r.mode);
        setText(kRowIds[row][2], r.frequency);
    }

    for (auto [bar, range] : {std::pair{mainBar_, &p.main}, std::pair{fineBar_, &p.fine}}) {
        // Signals are blocked, so setting the range and value does not come back as a user scroll.
        const QSignalBlocker block(bar);
        bar->setRange(range->min, range->max);
        bar->setValue(range->pos);
    }
    // The fine bar's positions are 10 Hz apart; a listener hears hertz, not a bare 0 to 99.
    fineBar_->setAccessibleDescription(QStringLiteral("%1 Hz, of %2 to %3 Hz")
                                           .arg(fineBar_->value() * 10)
                                           .arg(fineBar_->minimum() * 10)
                                           .arg(fineBar_->maximum() * 10));

    auto setGroupChecks = [](QButtonGroup* group, int checkedId) {
        const QSignalBlocker block(group);
        // Exclusivity is off while the checks are set, so that every button can be unchecked when
        // checkedId (0, for example) matches none; signals are blocked throughout.
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons())
            b->setChecked(group->id(b) == checkedId);
        group->setExclusive(true);
    };
    setGroupChecks(tunableGroup_, 607 + p.tunableButton);
    // Stays 0 when the checked digit's button is absent, which leaves every mode unchecked.
    int modeId = 0;
    for (const ModeButton& m : kModeButtons)
        if (p.checkedMode == m.digit && control<QAbstractButton>(m.id))
            modeId = m.id;
    setGroupChecks(modeGroup_, modeId);
    // nameForListeners reads 608's text to decide whether the rows are in split.
    control<QAbstractButton>(608)->setText(qs(p.rxText));
    control<QAbstractButton>(609)->setText(qs(p.txText));

    auto setChecked = [this](int id, bool on) {
        if (auto* b = control<QAbstractButton>(id)) {
            const QSignalBlocker block(b);
            b->setChecked(on);
        }
    };
    if (variant_ == Variant::R5000)
        setGroupChecks(antennaGroup_, p.ritOrFirstAntennaOn ? 610 : p.xitOrSecondAntennaOn ? 611 : 0);
    else {
        setChecked(610, p.ritOrFirstAntennaOn);
        setChecked(611, p.xitOrSecondAntennaOn);
    }
    setChecked(261, p.power);
    setChecked(268, p.hiCut);
    setChecked(269, p.loCut);
    setChecked(270, p.vbt);

    auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (auto* w = control<QWidget>(id))
                w->setEnabled(on);
    };
    enable({107, 108, 109}, p.sourceButtonsEnabled);
    enable({110, 111, 112, 117}, p.kindButtonsEnabled);
    enable({113, 114}, p.jumpButtonsEnabled);

    if (variant_ != Variant::R5000) {
        auto* b118 = control<BitmapButton>(118);
        {
            const QSignalBlocker block(b118);
            b118->setChecked(p.transmitPicture);
        }
        const QString wanted = p.transmitPicture ? QStringLiteral("RXBN") : QStringLiteral("TXBN");
        // The picture is swapped only when its name changes.
        if (b118->bitmapName() != wanted) {
            b118->replaceBitmap(wanted);
            b118->hide();  // hidden and shown again so that it redraws
            b118->show();
        }
    }
    // Names are set last, because spokenRow reads the labels and the 608 text filled above.
    applyRowColours(p.splitRows);
    nameForListeners(this, variant_);
    Q_EMIT rendered();
}

void TuningWindow::applyRowColours(bool split)
{
    // The row or rows the radio works from are white; everything else light grey.
    auto paint = [this](int id, bool white) {
        QWidget* w = control<QWidget>(id);
        if (!w)
            return;
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, white ? Qt::white : kLightGrey);
        w->setPalette(pal);
        w->setAutoFillBackground(white);
    };
    // In split the first row is grey and both inactive rows and their buttons are white; otherwise
    // the reverse.
    for (int id : {124, 123, 122})
        paint(id, !split);
    for (int id : {128, 127, 126, 131, 130, 129, 608, 609})
        paint(id, split);
}

void TuningWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    // The ticks just above the main scroll bar.
    p.setPen(QPen(Qt::black, 1));
    // Eleven long ticks 44 apart from x 40 to 480, with short ticks 14 and 30 pixels after each
    // (the last at 466); the tick at 260 is taller, starting at y 156.
    for (int i = 0; i <= 10; ++i) {
        p.drawLine(40 + 44 * i, 162, 40 + 44 * i, 176);
        p.drawLine(54 + 44 * i, 170, 54 + 44 * i, 176);
    }
    for (int i = 0; i <= 9; ++i)
        p.drawLine(70 + 44 * i, 170, 70 + 44 * i, 176);
    p.drawLine(260, 156, 260, 176);

    // Three sunken frames: dark on the top and left, white on the bottom and right.
    struct Frame {
        QPoint dark1[3], dark2[3], white1[3], white2[3];
    };
    const Frame frames[] = {
        {{{292, 48}, {7, 48}, {7, 102}}, {{291, 49}, {8, 49}, {8, 101}},
         {{292, 49}, {292, 102}, {8, 102}}, {{291, 50}, {291, 101}, {8, 101}}},
        {{{614, 20}, {311, 20}, {311, 102}}, {{613, 21}, {312, 21}, {312, 101}},
         {{614, 21}, {614, 102}, {312, 102}}, {{613, 22}, {613, 101}, {312, 101}}},
        {{{532, 113}, {7, 113}, {7, 344}}, {{531, 114}, {8, 114}, {8, 345}},
         {{532, 114}, {532, 345}, {8, 345}}, {{531, 114}, {531, 344}, {8, 344}}},
    };
    // Each frame is two pixels deep: two dark polylines along the top and left, then two white
    // ones along the bottom and right.
    for (const Frame& f : frames) {
        p.setPen(QPen(QColor(63, 63, 63), 1));
        p.drawPolyline(f.dark1, 3);
        p.drawPolyline(f.dark2, 3);
        p.setPen(QPen(Qt::white, 1));
        p.drawPolyline(f.white1, 3);
        p.drawPolyline(f.white2, 3);
    }
}

}  // namespace ravtune::tuning::ui
