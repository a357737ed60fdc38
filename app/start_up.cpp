#include "app/start_up.h"

#include "app/frame_texts.h"
#include "app/memory_channel_bands.h"
#include "app/startup_probe.h"
#include "bands/user_band_profile.h"
#include "memories/ui/memory_commands.h"
#include "radiolink/identify.h"
#include "radiolink/traffic_trace.h"
#include "session/link_keeping.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace ravtune::app {

struct StartUp::Opened {
    bool ok = false;
    std::string reason, device;
    int modelCode = -1;  // -1: no answer to the probe
    radiolink::LineSpeed speed;
};

namespace {

// The frame shown a moment ago may still be moved by the window manager, which places
// it after it is mapped: while it lives, a box the frame raises follows it to its centre.
class CentredOverFrame : public QObject {
public:
    explicit CentredOverFrame(QWidget* frame) : frame_(frame) { frame_->installEventFilter(this); }
    ~CentredOverFrame() override { frame_->removeEventFilter(this); }
    CentredOverFrame(const CentredOverFrame&) = delete;
    CentredOverFrame& operator=(const CentredOverFrame&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == frame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            for (QMessageBox* box : frame_->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
                if (box->isVisible())
                    box->move(frame_->frameGeometry().center() - QPoint(box->frameGeometry().width() / 2,
                                                                        box->frameGeometry().height() / 2));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* frame_;
};

}  // namespace

StartUp::StartUp(StartUpContext context, QObject* parent) : QObject(parent), c_(context) {}

void StartUp::showMessage(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    c_.env.messageBox(c_.frame, {icon, caption, text, QMessageBox::Ok});
}

bool StartUp::firstRun()
{
    {
        const CentredOverFrame centred(c_.frame);
        showMessage(QMessageBox::Information, QStringLiteral("Welcome to Ravtune"), texts::welcome());
    }
    // The profile is created in the profile directory on the first run.
    const std::string dir = profileDirectory();
    QDir().mkpath(QString::fromStdString(dir));
    c_.settings.profile = Profile(dir + "/" + windows::kProfileFileName);
    return c_.env.configure(c_.settings.profile, c_.frame);
}

void StartUp::run()
{
    if (ran_)
        return;
    ran_ = true;

    FrameSettings& settings = c_.settings;
    if (auto found = findProfileFile(windows::kProfileFileName)) {
        settings.profile = Profile(*found);
    } else if (!firstRun()) {
        exitStatus_ = 1;
        // The setup goes on with the defaults; the program ends once it is through.
        QTimer::singleShot(0, qApp, [] { QApplication::exit(1); });
    }
    // Files named without a directory (the start-up memory set, DUMP.RVS, RAVTUNE.LOG,
    // converted files) and the file dialogs live beside the profile in use, wherever
    // the program was started from; a profile in the current directory changes nothing.
    QDir::setCurrent(QFileInfo(QString::fromStdString(settings.profile.path())).absolutePath());
    settings.reread();
    settings.userBands = bands::loadUserBands(settings.profile);

    if (!c_.options.tracePath.empty()) {
        c_.trace = std::make_shared<radiolink::TrafficTrace>(*c_.env.clock);
        std::string error;
        if (!c_.trace->openFile(c_.options.tracePath, &error))
            showMessage(QMessageBox::Warning, QStringLiteral("Radio Traffic"),
                        QStringLiteral("The trace file cannot be written:\n%1").arg(QString::fromStdString(error)));
    }
    openAndProbe([this](const Opened& opened) {
        if (!opened.ok) {
            linkOpened(false, opened.reason);
        } else if (opened.modelCode < 0) {
            linkOpened(true, {});
        } else {
            adoptRadio(opened.modelCode);
            Q_EMIT finished(true);
        }
    });
}

void StartUp::reconnect()
{
    openAndProbe([this](const Opened& opened) {
        if (opened.ok && opened.modelCode >= 0)
            Q_EMIT radioAnswered(opened.modelCode);
        else
            Q_EMIT stillWaiting();
    });
}

void StartUp::openAndProbe(std::function<void(const Opened&)> then)
{
    const LinkTarget target{c_.settings.config.commPort, c_.options.simulatedModel, c_.options.portDevice};
    // The port is opened, and the radio asked, on the radio's own thread.
    c_.session.ask<Opened>(
        [this, target, profile = c_.settings.profile, trace = c_.trace](radiolink::RadioLink&) {
            OpenedLink opened = c_.env.openLink(target, profile, *c_.env.clock);
            radiolink::RadioLink& link = *opened.link;
            if (trace)
                link.addObserver(trace.get());
            Opened out{opened.ok, opened.reason, opened.device, -1, opened.speed};
            // One step: the new link and its keeper take the place of the old ones (a
            // second try replaces the link opened at the start).
            c_.session.adoptLink(std::move(opened.link), c_.keeping.keeperFor(link, opened.device, opened.reopen));
            c_.keeping.publish();
            if (!opened.ok) {
                c_.keeping.start(radiolink::LinkState::PortGone);
                return out;
            }
            // The port stays open without an answer: the radio may be switched on later.
            if (probeRadio(link))
                out.modelCode = radiolink::identifyRadio(link);
            else
                c_.keeping.start(radiolink::LinkState::NotAnswering);
            return out;
        },
        [this, then = std::move(then)](Opened opened) {
            lineSpeed_ = opened.speed;
            device_ = opened.device;
            openFailure_ = opened.ok ? std::string() : opened.reason;
            then(opened);
        },
        this);
}

void StartUp::linkOpened(bool ok, const std::string& reason)
{
    if (!ok) {
        QString text = QStringLiteral("Unable to access comm port!");
        if (!reason.empty())
            text += QLatin1Char('\n') + QString::fromStdString(reason);
        showMessage(QMessageBox::Critical, QStringLiteral("ERROR"), text);
    } else {
        showMessage(QMessageBox::Critical, QStringLiteral("ERROR"),
                    texts::radioNotResponding(c_.settings.config.commPort, device_, lineSpeed_));
    }
    Q_EMIT finished(false);
}

void StartUp::adoptRadio(int modelCode)
{
    FrameSettings& settings = c_.settings;
    settings.model = &radiolink::radioModelFor(modelCode);
    // The RTTY offset depends on the model, so the settings are read again now it is known.
    settings.reread();
    c_.session.run([fast = settings.config.fastLink, model = settings.model](radiolink::RadioLink& link) {
        link.setFastLink(fast);
        link.setModel(*model);
    });
}

void StartUp::readMemories(memories::MemoryCommands& memories, const memories::ChannelList& radioChannels,
                           std::function<void()> done)
{
    memories.startUp(QString::fromStdString(c_.settings.config.memoryFile),
                     [this, &radioChannels, done = std::move(done)](memories::StartupMemories result) {
                         if (result.loaded)
                             bands::addMemoryChannelBands(c_.settings.userBands,
                                                          memoryChannelBands(radioChannels, *c_.settings.model));
                         if (done)
                             done();
                     });
}

}  // namespace ravtune::app
