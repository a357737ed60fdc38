#pragma once

#include "memories/channel_list.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/csv_files.h"
#include "memories/ui/memory_dialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMdiArea;
class QWidget;

namespace ravtune::ui {
class MenuStates;
}
namespace ravtune::radiolink {
class RadioLink;
}
namespace ravtune::session {
class GuiRelay;
class RadioSession;
}  // namespace ravtune::session

namespace ravtune::memories {

class MemoryWindow;
class ScanController;
struct RadioRead;

// What the start-up memory step did.
struct StartupMemories {
    bool fileFound = false;  // the radio memory file was found (current directory or PATH)
    bool loaded = false;     // ...and loaded into the radio channel list
    bool read = false;       // the file was absent and every channel was read from the radio
    bool written = false;    // ...and the new file was written
};

// The frame's entry to the memory channels: it creates memory windows and the channel
// list window in the MDI area, and runs the frame-level commands 101, 102, 702, 703,
// 731, 732 and message 1024. The frame owns the radio channel list and passes it in.
// Its creator owns it alone (it has no QObject parent); frame only parents its dialogs.
class MemoryCommands : public QObject {
    Q_OBJECT
public:
    MemoryCommands(session::RadioSession& session, const radiolink::RadioModel& model, ui::MenuStates* menus, QMdiArea* mdi,
                   ChannelList& radioList, QWidget* frame, MemoryDialogs dialogs = MemoryDialogs::standard());
    ~MemoryCommands() override;

    // The CHIRP CSV reader and writer, for Import CSV and the memory windows' Export CSV.
    void setCsvFiles(CsvFiles files) { csv_ = std::move(files); }

    // The configured radio memory file ("load memories"), a name in the current directory.
    void setRadioMemoryFileName(const QString& name) { radioFileName_ = name; }

    // Start-up: with the file found (current directory, then PATH) the radio channel
    // list is loaded from it; with it absent every channel is read from the radio and
    // the file is written. Either way the channel list window is created and filled.
    // After a load the frame makes its user bands from radioChannels(). then has what it did.
    void startUp(const QString& memoryFileName, std::function<void(StartupMemories)> then = {});
    const ChannelList& radioChannels() const { return radioList_; }

    // Offers a frame-level command (101, 102, 702, 703, 731, 732); false if not one of them.
    bool handleCommand(int command);

    MemoryWindow* newList();                        // 101
    MemoryWindow* openFile();                       // 102, with the file dialog
    MemoryWindow* openFile(const QString& path);    // 102 after the dialog
    MemoryWindow* importCsv();                      // 106, with the file dialog
    MemoryWindow* importCsv(const QString& path);   // 106 after the dialog: a new, unsaved set
    void readRadio();                               // 702
    void convertRvm();                              // 703
    bool convertFile(const QString& oldPath);       // one file of 703
    void setScanParameters();                       // 731
    void takeScanParameters(const std::vector<int>& positions, int pauseSeconds);  // 1024
    void startScan();                               // 732

    // The radio was identified only after the start (it did not answer then): reads,
    // loads, scans and tuning from memory windows use its model from now on.
    void setModel(const radiolink::RadioModel& model);

    ChannelListWindow* channelListWindow() const { return channelWindow_.data(); }
    ScanController& scan() { return *scan_; }

Q_SIGNALS:
    // A new channel list window replaced the old one (start-up, Read Radio).
    void channelListWindowCreated(ravtune::memories::ChannelListWindow* window);
    void memoryWindowCreated(ravtune::memories::MemoryWindow* window);
    // Scan parameters were taken (message 1024); the tuning window's autoscroll
    // interval takes the same pause.
    void scanPauseChosen(int pauseSeconds);

private:
    QWidget* addChild(QWidget* child, QSize size);
    ChannelListWindow* createChannelListWindow();
    MemoryWindow* createMemoryWindow(ChannelList set, const QString& path);
    struct ReadEnd {
        bool taken = false;    // the radio answered and its channels replaced the list
        bool written = false;  // ...and the radio memory file was written anew
    };
    // Reads every channel into a fresh blank set; the radio list is replaced only when
    // the radio answered. then gets what came of it, after the user was told.
    void readAllIntoRadioList(std::function<void(ReadEnd)> then);
    // The GUI side's end of a read pass (Read Radio, start-up, Load Radio's read-back):
    // the list refilled, the radio memory file refreshed after a whole pass, then the message.
    ReadEnd finishRead(RadioRead& read);
    // The radio memory file the reads refresh; empty when none is configured.
    QString radioFilePath() const;
    // Load Radio's read-back, read inside the load: into the list and a fresh window.
    void readBackDone(RadioRead& read);
    bool isRadioMemoryFile(const QString& path) const;

    session::RadioSession& session_;
    std::shared_ptr<session::GuiRelay> relay_;
    const radiolink::RadioModel* model_;
    std::vector<QPointer<MemoryWindow>> memoryWindows_;  // for setModel
    ui::MenuStates* menus_;
    QMdiArea* mdi_;
    ChannelList& radioList_;
    QWidget* frame_;
    MemoryDialogs dialogs_;
    CsvFiles csv_;
    QString radioFileName_;
    QPointer<ChannelListWindow> channelWindow_;
    ScanController* scan_;
};

}  // namespace ravtune::memories
