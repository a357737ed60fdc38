#include "app/main_frame.h"

#include "app/child_arrangement.h"
#include "app/chirp_csv_files.h"
#include "app/frame_auxiliary.h"
#include "app/frame_menu.h"
#include "app/frame_texts.h"
#include "app/help_viewer.h"
#include "app/iconic_display.h"
#include "app/menu_mnemonics.h"
#include "app/no_radio_panel.h"
#include "app/start_up.h"
#include "app/traffic_window.h"
#include "bands/ui/user_bands_dialog.h"
#include "bands/user_band_profile.h"
#include "common/command_target.h"
#include "common/commands.h"
#include "common/ui/on_screen.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/scan_controller.h"
#include "radiolink/network_address.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"
#include "session/following.h"
#include "session/iconic_poll.h"
#include "session/link_keeping.h"
#include "session/gui_relay.h"
#include "session/radio_sharing.h"
#include "tuning/ui/tuning_window.h"
#include "windows/ui/configuration_dialog.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ravtune::app {

namespace {
const QString kCaption = QStringLiteral("Ravtune");

// The program's own picture, for the frame and every window in it.
QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/ravtune-%1.png").arg(size));
    return icon;
}

// What the box says when the port goes: a network port's connection, or the device.
const QString kPortLostBox = QStringLiteral("portLostBox");

QString portLostText(const std::string& device)
{
    if (radiolink::isNetworkDeviceName(device))
        return QStringLiteral("Unable to reach the radio!\nThe network connection to %1 was lost (the server "
                              "stopped or the network is down). Ravtune connects again as soon as it answers.")
            .arg(QString::fromStdString(device));
    return QStringLiteral("Unable to access comm port!\nThe serial device has gone away (unplugged or "
                          "closed). Ravtune opens it again as soon as it is back.");
}
}  // namespace

MainFrame::MainFrame(FrameOptions options, FrameEnvironment env) : options_(std::move(options)), env_(std::move(env))
{
    setObjectName(QStringLiteral("rvwindow"));
    setWindowTitle(kCaption);
    // Children without a picture of their own show the program's, not the toolkit's.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(programIcon());
    setWindowIcon(QApplication::windowIcon());
    resize(828, 570);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    noRadio_ = new NoRadioPanel(central);
    noRadio_->hide();
    connect(noRadio_, &NoRadioPanel::configureRequested, this, [this] { runOptionsDialog(ui::cmd::OptPort); });
    layout->addWidget(noRadio_);
    mdi_ = new QMdiArea(central);
    // Children that do not fit the view (a small screen, Tile) are reached by scrolling.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);
    qApp->installEventFilter(new ui::WindowsOnScreen(this));
    menu_ = new FrameMenu(menuBar(), this);
    new MenuMnemonics(this, menuBar());
    connect(menu_, &FrameMenu::commandTriggered, this, &MainFrame::routeCommand);

    // The Window menu lists the open children after its own three items.
    QMenu* windowMenu = menu_->popup(ui::popup::Window);
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] {
        const auto old = windowMenu->actions();
        for (int i = 3; i < old.size(); ++i) {
            windowMenu->removeAction(old[i]);
            old[i]->deleteLater();
        }
        const auto children = mdi_->subWindowList();
        if (!children.isEmpty())
            windowMenu->addSeparator();
        int n = 1;
        for (QMdiSubWindow* w : children) {
            QAction* a = windowMenu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
            a->setCheckable(true);
            a->setChecked(w == mdi_->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
        }
    });

    if (!env_.defineUserBands)
        env_.defineUserBands = bands::defineUserBands;
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainFrame::childActivated);
    // After the event that activated it: a child just opened is first placed in the view.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (!w)
            return;
        QTimer::singleShot(0, w, [this, w] {
            if (mdi_ && w == mdi_->activeSubWindow())
                scrollIntoView(mdi_, w);
        });
    });

    relay_ = session::GuiRelay::to(this);
    session_ = std::make_unique<session::RadioSession>(std::make_unique<radiolink::RadioLink>(*env_.clock),
                                                       env_.execution);
    keeping_ = new session::LinkKeeping(*session_, this);
    connect(keeping_, &session::LinkKeeping::stateChanged, this, &MainFrame::updateTitle);
    connect(keeping_, &session::LinkKeeping::stateChanged, this, &MainFrame::closePortLostBox);
    connect(keeping_, &session::LinkKeeping::portLost, this, &MainFrame::portLost);
    connect(keeping_, &session::LinkKeeping::radioBack, this, &MainFrame::radioBack);
    // Only with the radio there, the window shown, and no scan stepping through
    // channels; minimised, the radio's own reports take over.
    following_ = new session::Following(
        *session_,
        [this] {
            return settings_.config.followRadio && !minimised_ && tuning_ && keeping_->answering() &&
                   !(memories_ && memories_->scan().running()) && !tuning_->autoscrollRunning() &&
                   !QApplication::activeModalWidget();
        },
        this);
    iconic_ = new session::IconicPoll(*session_, this);
    connect(iconic_, &session::IconicPoll::statusShown, this, &MainFrame::iconicStatus);
    startUp_ = new StartUp({this, options_, env_, *session_, *keeping_, settings_, trace_}, this);
    connect(startUp_, &StartUp::finished, this, &MainFrame::finishSetup);
    connect(startUp_, &StartUp::radioAnswered, this, &MainFrame::radioBack);
    connect(startUp_, &StartUp::stillWaiting, this, &MainFrame::showWaiting);
    // The panel follows the port: gone, back but silent.
    connect(keeping_, &session::LinkKeeping::stateChanged, this, &MainFrame::showWaiting);
    if (!env_.configure) {
        env_.configure = [this](Profile& profile, QWidget* parent) {
            windows::ConfigurationDialog dialog(profile, parent);
            dialog.setMessageBox(env_.messageBox);
            dialog.showDeviceInUse(options_.portDevice);
            return dialog.exec() == QDialog::Accepted;
        };
    }
}

MainFrame::~MainFrame()
{
    // The windows queue their last operations (the tuning window closes the link); then
    // the session runs what is queued, lets go of the keeper and the link on its own
    // thread and joins it, before anything an operation may use goes away.
    relay_->detach();
    delete sharing_;
    sharing_ = nullptr;
    delete mdi_;
    mdi_ = nullptr;
    if (trace_)
        session_->run([trace = trace_](radiolink::RadioLink& link) { link.removeObserver(trace.get()); });
    session_->stop();
    delete following_;
    delete iconic_;
    delete keeping_;
    keeping_ = nullptr;
    session_.reset();
}

void MainFrame::childActivated(QMdiSubWindow* window)
{
    // The MDI area lets its children go when the frame is minimised or loses the
    // activation; the same child is in front when the frame comes back, and the frame
    // makes that activation poll itself (frameActivationChanged).
    if (window == activeChild_ || minimised_ || isMinimized() || (!window && !isActiveWindow()))
        return;
    if (activeChild_) {
        if (auto* target = dynamic_cast<ui::CommandTarget*>(activeChild_->widget()))
            target->activationChanged(false);
    }
    activeChild_ = window;
    if (window) {
        if (auto* target = dynamic_cast<ui::CommandTarget*>(window->widget()))
            target->activationChanged(true);
    }
}

void MainFrame::userBandsChanged()
{
    menu_->setCommandEnabled(ui::cmd::ServiceUser, bands::userDefinedServiceEnabled(settings_.userBands));
    if (tuning_)
        tuning_->setUserBands(settings_.userBands);
}

void MainFrame::finishSetup(bool radioReady)
{
    createMemoryCommands();
    FrameAuxiliary::Context context{this, mdi_, menu_, env_.messageBox, env_.askKeyboard, env_.askComment};
    aux_ = new FrameAuxiliary(std::move(context),
                              {session_.get(), &settings_.model, &settings_.config, &settings_.userBands}, this);
    if (radioReady)
        openRadioWindows();
    // The desktop's "Open with Ravtune" names memory sets on the command line.
    for (const std::string& file : std::exchange(options_.memorySets, {}))
        memories_->openFile(QString::fromStdString(file));
    if (!radioReady)
        showWaiting();
    Q_EMIT setupFinished(radioReady);
    if (radioReady)
        following_->start();
}

bool MainFrame::waitingForRadio() const
{
    return aux_ && !tuning_ && !tuningClosed_;
}

void MainFrame::showWaiting()
{
    if (!waitingForRadio())
        return;
    noRadio_->showWaiting({settings_.config.commPort, startUp_->device(), keeping_->state(), startUp_->openFailure(),
                           settings_.config.line});
}

void MainFrame::openRadioWindows()
{
    startUp_->readMemories(*memories_, radioChannels_, [this] { userBandsChanged(); });
    createTuningWindow();
    shareRadio();
}

void MainFrame::createTuningWindow()
{
    auto* window = new tuning::ui::TuningWindow(*session_, *settings_.model, settings_.config.country,
                                                settings_.config.rttyOffset, settings_.userBands, menu_);
    // The box is the tuning window's: it opens over that window, not over the frame.
    window->setMessageFunction([this](QWidget* parent, const QString& caption, const QString& text) {
        env_.messageBox(parent, {QMessageBox::Critical, caption, text, QMessageBox::Ok});
    });
    tuning_ = window;
    aux_->setTuningWindow(window);
    // Following reads the signal meter with the status, on a radio that has one.
    following_->setSignalMeter(&settings_.model->meter);
    connect(following_, &session::Following::signalRead, window, &tuning::ui::TuningWindow::showSignal);
    // Minimised, the icon follows what the window's operations read.
    connect(window, &tuning::ui::TuningWindow::rendered, this, [this] {
        if (minimised_)
            updateIconicDisplay();
    });
    connect(memories_.get(), &memories::MemoryCommands::scanPauseChosen, window,
            &tuning::ui::TuningWindow::setAutoscrollInterval);
    // Closing the tuning window closes the link; the program ends with it.
    connect(window, &tuning::ui::TuningWindow::tornDown, this, [this] {
        tuningClosed_ = true;
        QTimer::singleShot(0, this, [this] { close(); });
    });
    QMdiSubWindow* sub = mdi_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(sub->sizeHint().expandedTo(window->size()));
    // To the right of the channel list window, kept whole inside the frame.
    sub->move(std::max(0, mdi_->viewport()->width() - sub->width()), 0);
    window->show();
    mdi_->setActiveSubWindow(sub);
    window->setup();
    // It has just read the radio on its activation; the frame's own first activation
    // (still to come from the window system while the setup ran) is no return to it.
    frameActive_ = true;
}

void MainFrame::createMemoryCommands()
{
    memories_ = std::make_unique<memories::MemoryCommands>(*session_, *settings_.model, menu_, mdi_, radioChannels_,
                                                           this, env_.memoryDialogs);
    memories_->setRadioMemoryFileName(QString::fromStdString(settings_.config.memoryFile));
    memories_->setCsvFiles(chirpCsvFiles());
}

void MainFrame::shareRadio()
{
    const int port = options_.rigctldPort.value_or(settings_.config.rigctldPort);
    if (!sharing_) {
        if (port == 0)
            return;
        // A client's change goes the way of every change made outside the program.
        sharing_ = new session::RadioSharing(
            *session_, *settings_.model, [this] { return memories_ && memories_->scan().running(); },
            [this] { return keeping_->answering(); }, this);
        sharing_->shareSignal(following_->signalShare());
    } else if (sharing_->running() && sharing_->port() == port &&
               sharing_->address() == settings_.config.rigctldAddress) {
        return;
    }
    if (!sharing_->start(settings_.config.rigctldAddress, port)) {
        showMessage(QMessageBox::Warning, QStringLiteral("Ravtune"),
                    QStringLiteral("The radio cannot be shared with other programs on %1 port %2:\n%3")
                        .arg(QString::fromStdString(settings_.config.rigctldAddress))
                        .arg(port)
                        .arg(sharing_->error()));
    }
}

HelpViewer* MainFrame::helpViewer() const
{
    return help_;
}

tuning::ui::TuningWindow* MainFrame::tuningWindow() const
{
    return tuning_.data();
}

void MainFrame::showMessage(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    env_.messageBox(this, {icon, caption, text, QMessageBox::Ok});
}

void MainFrame::setup()
{
    startUp_->run();
}

int MainFrame::exitStatus() const
{
    return startUp_->exitStatus();
}

void MainFrame::runOptionsDialog(int command)
{
    const bool accepted = env_.configure(settings_.profile, this);
    const windows::ConfigurationFollowUp next = windows::followUpAfterDialog(command, accepted);
    if (next.rereadConfiguration) {
        settings_.reread();
        if (tuning_)
            shareRadio();
    }
    // With no radio yet, the port and line just chosen are tried at once.
    if (accepted && waitingForRadio())
        startUp_->reconnect();
    if (tuning_ && next.copyCountryToTuning)
        tuning_->setCountry(settings_.config.country);
    if (tuning_ && next.copyRttyOffsetToTuning)
        tuning_->setRttyOffset(settings_.config.rttyOffset);
}

void MainFrame::portLost()
{
    // Said once for each loss, after the exchange that found it; the reopening goes
    // on behind the box and the title keeps saying it until the device is back.
    env_.messageBox(this, {QMessageBox::Critical, QStringLiteral("ERROR"), portLostText(startUp_->device()),
                           QMessageBox::Ok, kPortLostBox});
}

void MainFrame::closePortLostBox()
{
    // The port is back: a box still saying it is lost would be wrong, and the title says
    // the rest.
    if (!keeping_->answering())
        return;
    for (QMessageBox* box : findChildren<QMessageBox*>(kPortLostBox))
        if (box->isVisible())
            box->done(QMessageBox::Ok);
}

void MainFrame::connectionTick()
{
    keeping_->tick();
}

void MainFrame::radioBack(int modelCode)
{
    if (!tuning_ && !tuningClosed_) {
        // The start found no radio: what the setup would have done once it answered.
        noRadio_->hide();
        startUp_->adoptRadio(modelCode);
        memories_->setModel(*settings_.model);
        openRadioWindows();
        following_->start();
        return;
    }
    if (tuning_)
        tuning_->operate([](tuning::TuningController& c) { c.fullStatusPoll(); });
}

void MainFrame::followTick()
{
    following_->tick();
}

void MainFrame::updateTitle()
{
    if (minimised_)
        return;  // the minimised title shows the radio's frequency and mode
    const std::string& state = keeping_->describe();
    setWindowTitle(state.empty() ? kCaption : kCaption + QStringLiteral(" - ") + QString::fromStdString(state));
}

TrafficWindow* MainFrame::trafficWindow() const
{
    return traffic_;
}

void MainFrame::showTraffic()
{
    if (!traffic_) {
        traffic_ = new TrafficWindow(this);
        traffic_->setAttribute(Qt::WA_DeleteOnClose);
        if (!trace_) {
            trace_ = std::make_shared<radiolink::TrafficTrace>(*env_.clock);
            session_->run([trace = trace_](radiolink::RadioLink& link) { link.addObserver(trace.get()); });
        }
        // The trace is written on the radio's thread; its lines reach the window here.
        session_->run([trace = trace_, relay = relay_, w = QPointer<TrafficWindow>(traffic_)](radiolink::RadioLink&) {
            trace->setSink([relay, w](const std::string& line) {
                relay->post([w, text = QString::fromStdString(line)] {
                    if (w)
                        w->addLine(text);
                });
            });
        });
    }
    traffic_->show();
    traffic_->raise();
    traffic_->activateWindow();
}

void MainFrame::routeCommand(int command)
{
    // The focused pop-up (clocks, IT offset, passband) or the active MDI child first.
    if (QWidget* focus = QApplication::activeWindow(); focus && focus != this) {
        if (auto* target = dynamic_cast<ui::CommandTarget*>(focus); target && target->handleCommand(command))
            return;
    }
    if (QMdiSubWindow* active = mdi_->activeSubWindow()) {
        if (auto* target = dynamic_cast<ui::CommandTarget*>(active->widget());
            target && target->handleCommand(command))
            return;
    }
    handleFrameCommand(command);
}

bool MainFrame::handleFrameCommand(int command)
{
    using namespace ui::cmd;
    switch (command) {
    case HelpIndex: showHelp(0); return true;
    case HelpTuning: showHelp(30); return true;
    case HelpMemories: showHelp(31); return true;
    case HelpCommands: showHelp(32); return true;
    case HelpAlphabetical: showHelp(33); return true;
    case HelpKeyboard:
        showMessage(QMessageBox::Information, QStringLiteral("Keyboard Operation"), texts::keyboardHelp());
        return true;
    case HelpAbout:
        showMessage(QMessageBox::Information, QStringLiteral("About Ravtune"), texts::about());
        return true;
    case Exit:
        close();
        return true;
    case OptPort:
    case OptDefaultRvm:
    case OptUtc:
    case OptCountry:
    case OptRtty:
        runOptionsDialog(command);
        return true;
    case OptUserBands:
        if (env_.defineUserBands(this, settings_.profile, settings_.userBands))
            userBandsChanged();
        return true;
    case OptTraffic:
        showTraffic();
        return true;
    case WindowCascade: cascadeChildren(mdi_); return true;
    case WindowTile: tileChildren(mdi_); return true;
    case WindowArrange: {
        // Line up the minimised children along the bottom edge.
        int x = 0;
        for (QMdiSubWindow* w : mdi_->subWindowList()) {
            if (w->isMinimized()) {
                w->move(x, mdi_->viewport()->height() - w->height());
                x += w->width();
            }
        }
        return true;
    }
    default:
        // Memories, scan, log, keyboard tuning; Ctrl+P, Ctrl+U and anything else reach no handler.
        return (memories_ && memories_->handleCommand(command)) || (aux_ && aux_->handleCommand(command));
    }
}

void MainFrame::showHelp(int context)
{
    if (!help_)
        help_ = new HelpViewer(this);
    help_->showContext(context);
}

void MainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        frameActivationChanged();
        return;
    }
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool nowMinimised = isMinimized();
    if (nowMinimised && !minimised_) {
        minimised_ = true;
        frameActivationChanged();
        onMinimise();
    } else if (!nowMinimised && minimised_) {
        // Auto-information goes off before anything else talks to the radio; the
        // activation poll of the restored frame follows.
        onRestore();
        frameActivationChanged();
    }
}

void MainFrame::frameActivationChanged()
{
    // The tuning window in front polls when the frame becomes the active window again,
    // whether a dialog, a pop-up or another program had been in front, or the frame
    // was minimised; the window system may report the activation before or after the
    // restore, hence the one state for both.
    const bool active = isActiveWindow() && !minimised_;
    if (active == frameActive_)
        return;
    frameActive_ = active;
    if (active && tuning_ && !tuningClosed_ && activeChild_ && activeChild_->widget() == tuning_.data())
        tuning_->frameActivated();
}

void MainFrame::onMinimise()
{
    iconic_->minimise(*settings_.model);
}

void MainFrame::onRestore()
{
    // Not minimised from here on, so the title says the connection again at once.
    minimised_ = false;
    std::function<void()> restoreButtons;
    if (tuning_)
        restoreButtons = [logic = tuning_->logic()] { logic->restoreJumpButtons(); };
    iconic_->restore(std::move(restoreButtons), {});
    setWindowIcon(QApplication::windowIcon());
    updateTitle();
}

void MainFrame::iconicPoll()
{
    iconic_->pollOnce();
}

void MainFrame::iconicStatus(const std::string& status)
{
    lastStatus_ = status;
    if (minimised_)
        updateIconicDisplay();
}

void MainFrame::updateIconicDisplay()
{
    // The icon shows the tuning window's active source; without one (or before its first
    // read of the radio), the last status.
    std::string frequency;
    char mode = '\0';
    if (tuning_ && !tuning_->activeSource().frequency.empty()) {
        frequency = tuning_->activeSource().frequency;
        mode = tuning_->activeSource().mode;
    } else {
        const std::string corrected = radiolink::applyFskCorrection(lastStatus_, settings_.config.rttyOffset);
        frequency = radiolink::status::frequencyText(corrected);
        mode = radiolink::status::modeDigit(corrected);
    }
    const IconicText t = iconicText(frequency, mode);
    setWindowIcon(QIcon(iconicPixmap(t)));
    setWindowTitle(t.khz + QLatin1Char(' ') + t.mode);
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    // Memory and log windows first: one may keep unsaved changes by refusing, and then
    // the radio link must stay open and every other window as it was (the channel list
    // too). The tuning window's teardown closes the link.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        const bool document = sub->widget() && (!tuning_ || sub->widget() != tuning_.data()) &&
                              !qobject_cast<memories::ChannelListWindow*>(sub->widget());
        if (document && !sub->close() && !tuningClosed_) {
            event->ignore();
            return;
        }
    }
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (!tuning_ || sub->widget() != tuning_.data())
            sub->close();
    }
    bool refused = false;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        refused = refused || !tuning_ || sub->widget() != tuning_.data();
    if (refused && !tuningClosed_) {
        event->ignore();
        return;
    }
    if (tuning_ && !tuningClosed_)
        tuning_->close();
    iconic_->stop();
    event->accept();
    QCoreApplication::exit(startUp_->exitStatus());
}

}  // namespace ravtune::app
