/*
 * Routes the frame's memory commands to the windows they open and keeps the frame's radio channel
 * list in step with the radio and with the radio memory file in the current directory. Start-up
 * and Read Radio both go through readAllIntoRadioList, which runs a stepped read pass on the
 * session and hands the filled RadioRead to finishRead on the GUI side; Load Radio's read-back in
 * a memory window reaches finishRead through readBackDone. createChannelListWindow keeps one
 * channel list window, destroying any earlier one, while createMemoryWindow records each memory
 * window so setModel can pass a model identified later to the scan controller and every window
 * still open. Scan commands are handed to the ScanController, whose pause choice is passed on as
 * scanPauseChosen.
 */
#include "memories/ui/memory_commands.h"

#include "common/profile.h"
#include "common/commands.h"
#include "memories/conversion.h"
#include "memories/memory_file.h"
#include "memories/not_read.h"
#include "memories/radio_memories.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/memory_window.h"
#include "memories/ui/pass_progress.h"
#include "memories/ui/scan_controller.h"
#include "radiolink/radio_link.h"
#include "memories/ui/radio_read_pass.h"
#include "session/gui_relay.h"
#include "session/radio_session.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ravtune::memories {

namespace {
// Caption shared by every load and save failure this file reports.
const QString kFileError = QStringLiteral("File error");
}

MemoryCommands::MemoryCommands(session::RadioSession& session, const radiolink::RadioModel& model, ui::MenuStates* menus, QMdiArea* mdi,
                               ChannelList& radioList, QWidget* frame, MemoryDialogs dialogs)
    : session_(session),
      relay_(session::GuiRelay::to(this)),
      model_(&model),
      menus_(menus),
      mdi_(mdi),
      radioList_(radioList),
      frame_(frame),
      dialogs_(std::move(dialogs))
{
    // The controller reaches the channel list window through this lambda, so it sees the
    // replacement made by createChannelListWindow, or null once the window is gone.
    scan_ = new ScanController(session, model, menus, radioList, [this] { return channelWindow_.data(); }, frame);
    // Parented to this object, so it is deleted along with it.
    scan_->setParent(this);
    connect(scan_, &ScanController::scanPauseChosen, this, &MemoryCommands::scanPauseChosen);
}

MemoryCommands::~MemoryCommands()
{
    // Cuts this object off from the relay made in the constructor before it is destroyed;
    // readAllIntoRadioList reports progress through that relay.
    relay_->detach();
}

void MemoryCommands::setModel(const radiolink::RadioModel& model)
{
    model_ = &model;
    scan_->setModel(model);
    // Entries of windows already closed are null and skipped; the vector is pruned only in
    // createMemoryWindow.
    for (const QPointer<MemoryWindow>& w : memoryWindows_)
        if (w)
            w->setModel(model);
}

QWidget* MemoryCommands::addChild(QWidget* child, QSize size)
{
    // With an MDI area the child is wrapped in a sub-window, and the sub-window is sized, shown
    // and returned; without one the child itself is sized and shown.
    if (mdi_) {
        QMdiSubWindow* sub = mdi_->addSubWindow(child);
        sub->resize(size);
        sub->show();
        return sub;
    }
    child->resize(size);
    child->show();
    return child;
}

ChannelListWindow* MemoryCommands::createChannelListWindow()
{
    if (channelWindow_) {
        // Replaced, not asked: destroy it (and its MDI frame) at once.
        QWidget* outer = channelWindow_->parentWidget();
        // Inside the MDI area the window's parent is its QMdiSubWindow; deleting that frame
        // deletes the window as well, and channelWindow_ turns null as a QPointer.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(outer))
            delete sub;
        else
            delete channelWindow_.data();
    }
    auto* window = new ChannelListWindow(session_, *model_, radioList_, dialogs_);
    channelWindow_ = window;
    addChild(window, ChannelListWindow::sizeFor(*model_));
    Q_EMIT channelListWindowCreated(window);
    return window;
}

void MemoryCommands::readAllIntoRadioList(std::function<void(ReadEnd)> then)
{
    // A model without memory commands ends here: then still runs, with a default ReadEnd in which
    // taken and written are false, so start-up's continuation is not left waiting.
    if (!model_->hasMemoryCommands()) {
        dialogs_.inform(frame_, QStringLiteral("Read Radio"), QString::fromStdString(noMemoryCommandsText(*model_)));
        if (then)
            then({});
        return;
    }
    // The last argument is true when the session executes its steps inline.
    auto box = std::make_shared<PassProgressBox>(frame_, QStringLiteral("Reading radio memories"),
                                                 /*cancellable=*/true,
                                                 session_.execution() == session::Execution::Inline);
    // Shared by the step function and the end function: the pass fills it, and finishRead reads
    // it.
    auto read = std::make_shared<RadioRead>();
    PassProgress progress = progressOnBox(relay_, box);
    // The end owns the box alone: it goes before any message, also when the pass ran inline.
    // A channel a step: another program's request is served between two channels.
    auto pass = std::make_shared<RadioReadPass>(*model_, *read, std::move(progress));
    // The step function is called again while pass->step returns true; the end function runs once,
    // with this object as its context.
    session_.runSteps(
        [read, pass](radiolink::RadioLink& link) { return pass->step(link); },
        [this, read, box = std::move(box), then = std::move(then)]() mutable {
            box.reset();
            const ReadEnd end = finishRead(*read);
            if (then)
                then(end);
        },
        this);
}

// Checks the outcomes in a fixed order: cancel, then a lost port, then a radio that stopped
// answering. Each of these leaves radioList_ and the file untouched, with taken false; only a pass
// that gets past all three replaces the list.
MemoryCommands::ReadEnd MemoryCommands::finishRead(RadioRead& read)
{
    ReadEnd end;
    // Whatever the outcome, the list shows its channels before a message speaks of them.
    const auto showList = [this] {
        if (channelWindow_)
            channelWindow_->fillList();
    };
    if (read.count.cancelled) {
        showList();
        dialogs_.inform(frame_, QStringLiteral("Read Radio"),
                        QStringLiteral("Reading the radio's memories was cancelled. The channel list and the "
                                       "memory file are unchanged."));
        return end;
    }
    if (read.portLost) {
        showList();
        dialogs_.error(frame_, QStringLiteral("ERROR"),
                       QStringLiteral("The connection to the radio was lost while its memory channels "
                                      "were read. The channel list is unchanged."));
        return end;
    }
    if (read.count.passStopped() || read.count.radioSilent()) {
        showList();
        dialogs_.error(frame_, QStringLiteral("ERROR"),
                       QStringLiteral("The radio is not answering: three memory reads in a row got no reply, so "
                                      "reading stopped. The channel list is unchanged. Check that the radio is on "
                                      "and connected."));
        return end;
    }
    // A channel that could not be read keeps what the memory file holds for it (the person
    // may have saved it since it was loaded), else what the list held.
    const QString file = radioFilePath();
    // onDisk stays empty when no file is configured, when the file does not exist or when it fails
    // to load; in each of these cases the list's own values fill the channels that were not read.
    Parsed<ChannelList> onDisk;
    if (!file.isEmpty() && QFileInfo(file).isFile())
        onDisk = loadMemorySet(file.toStdString());
    keepWhatWasHeld(read.fresh, onDisk ? *onDisk.value : radioList_);
    // Moved in only after keepWhatWasHeld, which may still read radioList_ as its fallback source.
    radioList_ = std::move(read.fresh);
    end.taken = true;
    showList();
    // The file is the program's copy of what the radio holds: the next start shows these.
    if (!file.isEmpty()) {
        std::string error;
        end.written = saveMemorySet(radioList_, file.toStdString(), &error);
        if (!end.written)
            dialogs_.error(frame_, kFileError, QString::fromStdString(error));
    }
    // Channels that failed one by one are reported last, after the list is refilled and the file
    // written.
    if (!read.count.notRead.empty())
        dialogs_.error(frame_, QStringLiteral("Read Radio"), QString::fromStdString(notReadMessage(read.count.notRead)));
    return end;
}

// An empty name gives an empty path, which finishRead takes to mean no file to merge from or
// write.
QString MemoryCommands::radioFilePath() const
{
    // Where the start-up read writes it: the current directory, which the next start
    // searches first.
    return radioFileName_.isEmpty() ? QString() : QDir::current().filePath(radioFileName_);
}

void MemoryCommands::startUp(const QString& memoryFileName, std::function<void(StartupMemories)> then)
{
    StartupMemories result;
    // Stored first, so that radioFilePath and isRadioMemoryFile use this name from here on.
    radioFileName_ = memoryFileName;
    // A file found elsewhere on the search path is still loaded, but later reads write the
    // current-directory copy that radioFilePath names.
    const std::optional<std::string> found = findOnPath(memoryFileName.toStdString());
    result.fileFound = found.has_value();
    // Created before either branch, so the window exists when done fills it, even after a failed
    // load.
    ChannelListWindow* window = createChannelListWindow();
    // Every branch ends through done. It fills whichever channel list window exists by then, since
    // the read may have finished after the window was replaced, and then reports.
    const auto done = [this, then](StartupMemories finished) {
        if (channelWindow_)
            channelWindow_->fillList();
        if (then)
            then(finished);
    };
    if (found) {
        Parsed<ChannelList> loaded = loadMemorySet(*found);
        // A failed load shows the error and keeps radioList_ as it was, with loaded false; no read
        // from the radio follows.
        if (loaded) {
            radioList_ = std::move(*loaded.value);
            result.loaded = true;
        } else {
            dialogs_.error(frame_, kFileError, QString::fromStdString(loaded.error));
        }
        done(result);
        return;
    }
    // The window gets the name only when the file is absent, ahead of the read that will create
    // it.
    window->setFileName(memoryFileName);
    // A list that already holds channels is kept as it is; otherwise a blank set gives the read
    // something to fall back on for channels it cannot read.
    if (radioList_.empty())
        fillBlankMemorySet(radioList_);
    // Nothing was asked: a radio with no memory commands starts with the blank list and
    // no box in the way (Read Radio says why when a person asks for it).
    if (!model_->hasMemoryCommands()) {
        done(result);
        return;
    }
    // result is copied into the callback: fileFound stays false, and read and written come from
    // the pass.
    readAllIntoRadioList([result, done](ReadEnd end) mutable {
        result.read = end.taken;
        result.written = end.written;
        done(result);
    });
}

// Returns true for a command handled here and false to let the frame offer it elsewhere.
bool MemoryCommands::handleCommand(int command)
{
    switch (command) {
    case ui::cmd::NewList: newList(); return true;
    case ui::cmd::OpenFile: openFile(); return true;
    case ui::cmd::ImportCsv: importCsv(); return true;
    case ui::cmd::ReadRadio: readRadio(); return true;
    case ui::cmd::ConvertRvm: convertRvm(); return true;
    case ui::cmd::ScanParameters: setScanParameters(); return true;
    case ui::cmd::ScanStart: startScan(); return true;
    default: return false;
    }
}

// The set moves into the window, which keeps its own copy. Its Load Radio read-back comes back
// through readBackDone, so it updates the radio list and not the window's set.
MemoryWindow* MemoryCommands::createMemoryWindow(ChannelList set, const QString& path)
{
    auto* window = new MemoryWindow(session_, *model_, menus_, std::move(set), path, dialogs_);
    window->setCsvFiles(csv_);
    window->setReadBack([this](RadioRead& read) { readBackDone(read); });
    // Memory windows delete themselves on closing; their null entries are dropped here before the
    // new one is added, so the vector does not grow without bound.
    std::erase_if(memoryWindows_, [](const QPointer<MemoryWindow>& w) { return w.isNull(); });
    memoryWindows_.emplace_back(window);
    addChild(window, MemoryWindow::defaultSize());
    Q_EMIT memoryWindowCreated(window);
    return window;
}

MemoryWindow* MemoryCommands::newList()
{
    // An empty path makes the window untitled, so its first Save asks for a file name.
    ChannelList set;
    fillBlankMemorySet(set);
    return createMemoryWindow(std::move(set), QString());
}

MemoryWindow* MemoryCommands::openFile()
{
    const QString path = dialogs_.openFile(frame_, QStringLiteral("*.RVS"));
    // An empty path means the dialog was cancelled: no window is made and null is returned.
    if (path.isEmpty())
        return nullptr;
    return openFile(path);
}

// Both the directory and the name are compared without regard to case. With RADIO.RVS configured,
// radio.rvs in the current directory matches, while the same name in any other directory does not;
// with no name configured, no file matches.
bool MemoryCommands::isRadioMemoryFile(const QString& path) const
{
    const QFileInfo info(path);
    return !radioFileName_.isEmpty() &&
           QDir::cleanPath(info.absolutePath()).compare(QDir::cleanPath(QDir::currentPath()), Qt::CaseInsensitive) ==
               0 &&
           info.fileName().compare(radioFileName_, Qt::CaseInsensitive) == 0;
}

MemoryWindow* MemoryCommands::openFile(const QString& path)
{
    // Made absolute first, so the window title and isRadioMemoryFile both work from the same full
    // path.
    const QString full = QFileInfo(path).absoluteFilePath();
    Parsed<ChannelList> loaded = loadMemorySet(full.toStdString());
    if (!loaded) {
        dialogs_.error(frame_, kFileError, QString::fromStdString(loaded.error));
        return nullptr;
    }
    // Only the radio's own file takes the not-read marks from radioList_.
    if (isRadioMemoryFile(full))
        carryNotReadMarks(*loaded.value, radioList_);
    MemoryWindow* window = createMemoryWindow(std::move(*loaded.value), full);
    // channelWindow_ is null if that window was closed; the new window then keeps its first row.
    if (isRadioMemoryFile(full) && channelWindow_) {
        // The radio's own memory file: start at the channel the radio is on.
        const int position = channelWindow_->selectedPosition();
        window->selectPosition(position);
        // For example, position 12 selects that row and scrolls down 3 units; positions 0 to 9 are
        // not scrolled.
        if (position > 9)
            window->scrollDownUnits(position - 9);
    }
    return window;
}

MemoryWindow* MemoryCommands::importCsv()
{
    const QString path = dialogs_.openFile(frame_, QStringLiteral("*.CSV"));
    if (path.isEmpty())
        return nullptr;
    return importCsv(path);
}

MemoryWindow* MemoryCommands::importCsv(const QString& path)
{
    // Without a reader the import stops with kMissing, and nothing is read.
    if (!csv_.read) {
        dialogs_.error(frame_, QStringLiteral("Import CSV"), QString::fromLatin1(CsvFiles::kMissing));
        return nullptr;
    }
    CsvFiles::Import imported = csv_.read(QFileInfo(path).absoluteFilePath().toStdString());
    if (!imported.list) {
        dialogs_.error(frame_, QStringLiteral("Import CSV"), QString::fromStdString(imported.error));
        return nullptr;
    }
    // Untitled and marked modified: Save asks for a name, closing asks to save.
    MemoryWindow* window = createMemoryWindow(std::move(*imported.list), QString());
    window->setModified(true);
    // Rows left out are reported only after the window is open, so the box stands over the
    // imported set.
    if (!imported.leftOut.empty())
        dialogs_.inform(frame_, QStringLiteral("Import CSV"), QString::fromStdString(imported.leftOut));
    return window;
}

void MemoryCommands::readRadio()
{
    // The new window shows what the list holds until the pass has read the radio.
    createChannelListWindow()->fillList();
    // No continuation is given: the messages from finishRead are the whole report of Read Radio.
    readAllIntoRadioList({});
}

void MemoryCommands::readBackDone(RadioRead& read)
{
    // A fresh channel list window replaces any old one before finishRead fills it from the
    // read-back; the ReadEnd result is not used.
    createChannelListWindow();
    finishRead(read);
}

bool MemoryCommands::convertFile(const QString& oldPath)
{
    // Loads the old file, converts it and writes the result into the current directory under
    // convertedFileName; a load or save failure is shown and returns false.
    Parsed<OldChannelList> old = loadOldMemorySet(oldPath.toStdString());
    if (!old) {
        dialogs_.error(frame_, kFileError, QString::fromStdString(old.error));
        return false;
    }
    const ChannelList converted = convertOldList(*old.value);
    const QString target =
        QDir::current().absoluteFilePath(QString::fromStdString(convertedFileName(oldPath.toStdString())));
    std::string error;
    if (!saveMemorySet(converted, target.toStdString(), &error)) {
        dialogs_.error(frame_, kFileError, QString::fromStdString(error));
        return false;
    }
    QString text = QStringLiteral("Converted memory set written to ") + target + QLatin1Char('.');
    // For example, an old file of 40 records adds "The old file held 40 channels; the others are
    // blank." A full file adds nothing.
    if (old.value->count() < kMaxRecords)
        text += QStringLiteral(" The old file held ") + QString::number(old.value->count()) +
                QStringLiteral(" channels; the others are blank.");
    dialogs_.inform(frame_, QStringLiteral("Convert RVM"), text);
    return true;
}

void MemoryCommands::convertRvm()
{
    // Offers the open dialog again after each file, whether or not it converted, until the person
    // cancels.
    for (;;) {
        const QString path = dialogs_.openFile(frame_, QStringLiteral("*.RVM"));
        if (path.isEmpty())
            return;
        convertFile(path);
    }
}

void MemoryCommands::setScanParameters()
{
    scan_->openParameters();
}

// Message 1024's parameters go to the scan controller; its scanPauseChosen signal reaches the
// outside through the connection made in the constructor.
void MemoryCommands::takeScanParameters(const std::vector<int>& positions, int pauseSeconds)
{
    scan_->takeParameters(positions, pauseSeconds);
}

void MemoryCommands::startScan()
{
    scan_->start();
}

}  // namespace ravtune::memories
