#pragma once

#include "common/command_target.h"
#include "memories/channel_list.h"
#include "radiolink/radio_model.h"
#include "memories/ui/memory_dialogs.h"

#include <QSize>
#include <QWidget>

class QListWidget;

namespace ravtune::radiolink {
class RadioLink;
}
namespace ravtune::session {
class RadioSession;
}

namespace ravtune::memories {

// "Available Channels": the radio channel list (owned by the frame, only referred to
// here), one line per channel the model shows. A user's click tunes the radio to the
// channel; activation asks the radio for its channel and selects it.
class ChannelListWindow : public QWidget, public ui::CommandTarget {
    Q_OBJECT
public:
    ChannelListWindow(session::RadioSession& session, const radiolink::RadioModel& model, const ChannelList& radioList,
                      MemoryDialogs dialogs, QWidget* parent = nullptr);

    // The size its creators give it: 320 x 436 (TS-940S), 320 x 356 (TS-140S), else 800 x 436.
    static QSize sizeFor(const radiolink::RadioModel& model);

    // Refills the list box from the radio channel list, hidden while it fills.
    void fillList();
    // Selects a position as the program (nothing is written to the radio).
    void selectPosition(int position);
    int selectedPosition() const;
    QListWidget* listBox() const { return list_; }

    void setFileName(const QString& name) { fileName_ = name; }
    const QString& fileName() const { return fileName_; }

    bool handleCommand(int command) override;
    void activationChanged(bool active) override;

private:
    void userSelected(int row);

    session::RadioSession& session_;
    const radiolink::RadioModel& model_;
    const ChannelList& radioList_;
    MemoryDialogs dialogs_;
    QListWidget* list_;
    QString fileName_;
    bool programSelecting_ = false;
    // Bumped by each choice the person makes: a read queued before one is not applied after it.
    unsigned choices_ = 0;
};

}  // namespace ravtune::memories
