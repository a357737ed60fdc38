#include "app/main_frame.h"

#include "app/child_arrangement.h"
#include "app/chirp_csv_files.h"
#include "app/frame_auxiliary.h"
#include "app/frame_menu.h"
#include "app/frame_texts.h"
#include "app/help_viewer.h"
#include "app/iconic_display.h"
#include "app/memory_channel_bands.h"
#include "app/menu_mnemonics.h"
#include "app/startup_probe.h"
#include "app/traffic_window.h"
#include "bands/ui/user_bands_dialog.h"
#include "bands/user_band_profile.h"
#include "common/command_target.h"
#include "common/commands.h"
#include "common/ui/on_screen.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/scan_controller.h"
#include "radiolink/identify.h"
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
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

namespace ravtune::app {

namespace {
const QString kCaption = QStringLiteral("Ravtune");
}  // namespace

MainFrame::MainFrame(FrameOptions options, FrameEnvironment env) : options_(std::move(options)), env_(std::move(env))
{
    setObjectName(QStringLiteral("rvwindow"));
    setWindowTitle(kCaption);
    resize(828, 570);
    mdi_ = new QMdiArea(this);
    // Children that do not fit the view (a small screen, Tile) are reached by scrolling.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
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
    connect(keeping_, &session::LinkKeeping::portLost, this, &MainFrame::portLost);
    connect(keeping_, &session::LinkKeeping::radioBack, this, &MainFrame::radioBack);
    // Only with the radio there, the window shown, and no scan stepping through
    // channels; minimised, the radio's own reports take over.
    following_ = new session::Following(
        *session_,
        [this] {
            return config_.followRadio && !minimised_ && tuning_ && keeping_->answering() &&
                   !(memories_ && memories_->scan().running()) && !tuning_->autoscrollRunning() &&
                   !QApplication::activeModalWidget();
        },
        this);
    iconic_ = new session::IconicPoll(*session_, this);
    connect(iconic_, &session::IconicPoll::statusShown, this, &MainFrame::iconicStatus);
    if (!env_.configure) {
        env_.configure = [this](Profile& profile, QWidget* parent) {
            windows::ConfigurationDialog dialog(profile, parent);
            dialog.setMessageBox(env_.messageBox);
            return dialog.exec() == QDialog::Accepted;
        };
    }
}

MainFrame::~MainFrame()
{
    // Everything that queues operations goes before the session, which runs what is
    // queued and then closes the link on its own thread.
    relay_->detach();
    delete sharing_;
    sharing_ = nullptr;
    delete mdi_;
    mdi_ = nullptr;
    delete following_;
    delete iconic_;
    delete keeping_;
    keeping_ = nullptr;
    if (trace_)
        session_->run([trace = trace_](radiolink::RadioLink& link) { link.removeObserver(trace.get()); });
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
    menu_->setCommandEnabled(ui::cmd::ServiceUser, bands::userDefinedServiceEnabled(userBands_));
    if (tuning_)
        tuning_->setUserBands(userBands_);
}

void MainFrame::finishSetup(bool radioReady)
{
    createMemoryCommands();
    FrameAuxiliary::Context context{this, mdi_, menu_, env_.messageBox, env_.askKeyboard, env_.askComment};
    aux_ = new FrameAuxiliary(std::move(context), {session_.get(), &model_, &config_, &userBands_}, this);
    if (radioReady) {
        loadRadioMemories();
        createTuningWindow();
        shareRadio();
    }
    // The desktop's "Open with Ravtune" names memory sets on the command line.
    for (const std::string& file : std::exchange(options_.memorySets, {}))
        memories_->openFile(QString::fromStdString(file));
    Q_EMIT setupFinished(radioReady);
}

void MainFrame::createTuningWindow()
{
    auto* window =
        new tuning::ui::TuningWindow(*session_, *model_, config_.country, config_.rttyOffset, userBands_, menu_);
    // The box is the tuning window's: it opens over that window, not over the frame.
    window->setMessageFunction([this](QWidget* parent, const QString& caption, const QString& text) {
        env_.messageBox(parent, {QMessageBox::Critical, caption, text, QMessageBox::Ok});
    });
    tuning_ = window;
    aux_->setTuningWindow(window);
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
    memories_ = std::make_unique<memories::MemoryCommands>(*session_, *model_, menu_, mdi_, radioChannels_, this,
                                                           env_.memoryDialogs);
    memories_->setRadioMemoryFileName(QString::fromStdString(config_.memoryFile));
    memories_->setCsvFiles(chirpCsvFiles());
}

void MainFrame::loadRadioMemories()
{
    memories_->startUp(QString::fromStdString(config_.memoryFile), [this](memories::StartupMemories done) {
        if (done.loaded)
            bands::addMemoryChannelBands(userBands_, memoryChannelBands(radioChannels_, *model_));
        userBandsChanged();
    });
}

void MainFrame::shareRadio()
{
    const int port = options_.rigctldPort.value_or(config_.rigctldPort);
    if (!sharing_) {
        if (port == 0)
            return;
        // A client's change goes the way of every change made outside the program.
        sharing_ = new session::RadioSharing(
            *session_, *model_, [this] { return memories_ && memories_->scan().running(); },
            [this] { return keeping_->answering(); }, this);
    } else if (sharing_->running() && sharing_->port() == port && sharing_->address() == config_.rigctldAddress) {
        return;
    }
    if (!sharing_->start(config_.rigctldAddress, port)) {
        showMessage(QMessageBox::Warning, QStringLiteral("Ravtune"),
                    QStringLiteral("The radio cannot be shared with other programs on %1 port %2:\n%3")
                        .arg(QString::fromStdString(config_.rigctldAddress))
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

bool MainFrame::firstRun()
{
    showMessage(QMessageBox::Information, QStringLiteral("Welcome to Ravtune"), texts::welcome());
    // The profile is created in the profile directory on the first run.
    const std::string dir = profileDirectory();
    QDir().mkpath(QString::fromStdString(dir));
    profile_ = Profile(dir + "/" + windows::kProfileFileName);
    return env_.configure(profile_, this);
}

void MainFrame::readSettings()
{
    config_ = windows::readConfiguration(profile_, *model_, config_.rttyOffset);
}

void MainFrame::runOptionsDialog(int command)
{
    const bool accepted = env_.configure(profile_, this);
    const windows::ConfigurationFollowUp next = windows::followUpAfterDialog(command, accepted);
    if (next.rereadConfiguration) {
        readSettings();
        if (tuning_)
            shareRadio();
    }
    if (tuning_ && next.copyCountryToTuning)
        tuning_->setCountry(config_.country);
    if (tuning_ && next.copyRttyOffsetToTuning)
        tuning_->setRttyOffset(config_.rttyOffset);
}

void MainFrame::setup()
{
    if (setupDone_)
        return;
    setupDone_ = true;

    if (auto found = findProfileFile(windows::kProfileFileName)) {
        profile_ = Profile(*found);
    } else if (!firstRun()) {
        exitStatus_ = 1;
        // The setup goes on with the defaults; the program ends once it is through.
        QTimer::singleShot(0, qApp, [] { QApplication::exit(1); });
    }
    // Files named without a directory (the start-up memory set, DUMP.RVS, RAVTUNE.LOG,
    // converted files) and the file dialogs live beside the profile in use, wherever
    // the program was started from; a profile in the current directory changes nothing.
    QDir::setCurrent(QFileInfo(QString::fromStdString(profile_.path())).absolutePath());
    readSettings();
    userBands_ = bands::loadUserBands(profile_);

    // The port is opened, and the radio asked, on the radio's own thread.
    struct Opened {
        bool ok = false;
        std::string reason, device;
        int modelCode = -1;  // -1: no answer to the probe
        radiolink::LineSpeed speed;
    };
    const LinkTarget target{config_.commPort, options_.simulatedModel, options_.portDevice};
    if (!options_.tracePath.empty()) {
        trace_ = std::make_shared<radiolink::TrafficTrace>(*env_.clock);
        std::string error;
        if (!trace_->openFile(options_.tracePath, &error))
            showMessage(QMessageBox::Warning, QStringLiteral("Radio Traffic"),
                        QStringLiteral("The trace file cannot be written:\n%1").arg(QString::fromStdString(error)));
    }
    session_->ask<Opened>(
        [this, target, trace = trace_](radiolink::RadioLink&) {
            OpenedLink opened = env_.openLink(target, profile_, *env_.clock);
            radiolink::RadioLink& link = *opened.link;
            session_->adoptLink(std::move(opened.link));
            if (trace)
                link.addObserver(trace.get());
            Opened out{opened.ok, opened.reason, opened.device, -1, opened.speed};
            keeping_->attach(link, opened.device, opened.reopen);
            if (!opened.ok) {
                keeping_->start(radiolink::LinkState::PortGone);
                return out;
            }
            // The port stays open without an answer: the radio may be switched on later.
            if (probeRadio(link))
                out.modelCode = radiolink::identifyRadio(link);
            else
                keeping_->start(radiolink::LinkState::NotAnswering);
            return out;
        },
        [this](Opened opened) {
            lineSpeed_ = opened.speed;
            if (!opened.ok)
                linkOpened(false, opened.reason, opened.device);
            else if (opened.modelCode < 0)
                linkOpened(true, {}, opened.device);
            else
                radioIdentified(opened.modelCode, opened.device);
        },
        this);
}

void MainFrame::linkOpened(bool ok, const std::string& reason, const std::string& device)
{
    if (!ok) {
        QString text = QStringLiteral("Unable to access comm port!");
        if (!reason.empty())
            text += QLatin1Char('\n') + QString::fromStdString(reason);
        showMessage(QMessageBox::Critical, QStringLiteral("ERROR"), text);
    } else {
        showMessage(QMessageBox::Critical, QStringLiteral("ERROR"), texts::radioNotResponding(config_.commPort, device, lineSpeed_));
    }
    finishSetup(false);
}

void MainFrame::radioIdentified(int modelCode, const std::string&)
{
    model_ = &radiolink::radioModelFor(modelCode);
    // The RTTY offset depends on the model, so the settings are read again now it is known.
    readSettings();
    session_->run([fast = config_.fastLink, model = model_](radiolink::RadioLink& link) {
        link.setFastLink(fast);
        link.setModel(*model);
    });
    finishSetup(true);
    following_->start();
}

void MainFrame::portLost()
{
    // Said once for each loss, after the exchange that found it; the reopening goes
    // on behind the box and the title keeps saying it until the device is back.
    showMessage(QMessageBox::Critical, QStringLiteral("ERROR"),
                QStringLiteral("Unable to access comm port!\nThe serial device has gone away (unplugged or "
                               "closed). Ravtune opens it again as soon as it is back."));
}

void MainFrame::connectionTick()
{
    keeping_->tick();
}

void MainFrame::radioBack(int modelCode)
{
    if (!tuning_ && !tuningClosed_) {
        // The start found no radio: what the setup would have done once it answered.
        model_ = &radiolink::radioModelFor(modelCode);
        readSettings();
        session_->run([fast = config_.fastLink, model = model_](radiolink::RadioLink& link) {
            link.setFastLink(fast);
            link.setModel(*model);
        });
        memories_->setModel(*model_);
        loadRadioMemories();
        createTuningWindow();
        shareRadio();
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
        if (env_.defineUserBands(this, profile_, userBands_))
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
    iconic_->minimise(*model_);
}

void MainFrame::onRestore()
{
    // Not minimised from here on, so the title says the connection again at once.
    minimised_ = false;
    std::function<void()> restoreButtons;
    if (tuning_)
        restoreButtons = [logic = tuning_->logic()] { logic->restoreJumpButtons(); };
    iconic_->restore(std::move(restoreButtons), {});
    setWindowIcon(QIcon());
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
        const std::string corrected = radiolink::applyFskCorrection(lastStatus_, config_.rttyOffset);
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
    // the radio link must stay open. The tuning window's teardown closes the link.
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
    QCoreApplication::exit(exitStatus_);
}

}  // namespace ravtune::app
