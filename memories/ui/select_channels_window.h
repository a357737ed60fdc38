#pragma once

#include "memories/channel_list.h"
#include "radiolink/radio_model.h"

#include <QWidget>

#include <vector>

class QListWidget;

namespace ravtune::memories {

// "Select Channels": the channels to scan (list 251, several may be chosen) and the
// pause between them (radio buttons 601-606: 1, 2, 5, 10, 30, 60 seconds, 2 at first).
// OK (116) with nothing chosen takes every channel shown.
class SelectChannelsWindow : public QWidget {
    Q_OBJECT
public:
    SelectChannelsWindow(const radiolink::RadioModel& model, const ChannelList& radioList, QWidget* parent = nullptr);

    int pauseSeconds() const { return pause_; }
    const std::vector<int>& selectedPositions() const { return selected_; }
    QListWidget* listBox() const { return list_; }

Q_SIGNALS:
    // OK was pressed; the choice is in selectedPositions() and pauseSeconds().
    void scanParametersChosen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void accept();

    QListWidget* list_;
    int pause_ = 2;
    std::vector<int> selected_;
};

}  // namespace ravtune::memories
