#pragma once

#include "radiolink/radio_model.h"
#include "session/gui_relay.h"
#include "session/radio_session.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

namespace ravtune::session {

// While the frame is minimised the radio reports its changes by itself (auto-information
// on); this turns the reports on and off around the minimise and reads them, one
// operation after another, for the icon.
class IconicPoll : public QObject {
    Q_OBJECT
public:
    explicit IconicPoll(RadioSession& session, QObject* parent = nullptr);
    ~IconicPoll() override;

    // Asks the radio's status, turns its reports on and starts reading them.
    void minimise(const radiolink::RadioModel& model);
    // Stops reading and turns the reports off; restoreButtons runs inside that sequence on
    // the radio's thread, then (on the GUI thread) once it has ended.
    void restore(std::function<void()> restoreButtons, std::function<void()> then);
    // One read of the radio's reports now (the idle time runs them one after another).
    void pollOnce();
    void stop() { polling_ = false; }

Q_SIGNALS:
    // The radio's last status (uncorrected) for the icon, whenever it changed.
    void statusShown(const std::string& status);

private:
    void pollNext();
    void poll(std::function<void()> then);

    RadioSession& session_;
    std::shared_ptr<GuiRelay> relay_;
    // The radio's thread's: shared with the operations, which may end after this object.
    std::shared_ptr<std::string> lastStatus_ = std::make_shared<std::string>();
    bool polling_ = false;
    bool pollQueued_ = false;
};

}  // namespace ravtune::session
