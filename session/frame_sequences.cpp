/*
 * Runs the radio exchanges around minimising and restoring the frame: minimiseSequence reads the
 * status and switches auto-information on, iconicPollRead then takes the reports the radio sends
 * by itself, and restoreSequence switches them off again.
 */
#include "session/frame_sequences.h"

#include "radiolink/radio_link.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"

namespace ravtune::session {

std::string minimiseSequence(radiolink::RadioLink& link, const radiolink::RadioModel& model)
{
    std::string last = link.ask("IF;", 4, 165);
    if (model.lockWhenReleased) {
        link.write("lo;", 4);
        link.busyWait(165);
        link.clearErrors();
    }
    link.write("AI1;", 5);
    return last;
}

std::optional<std::string> iconicPollRead(radiolink::RadioLink& link, std::string& lastStatus)
{
    // Nothing is written: the radio reports by itself while auto-information is on.
    std::string reply = link.transaction("", 0, 195);
    // A report equal to lastStatus gives nothing, so an unchanged report is never returned twice.
    if (radiolink::position(reply, 2) != 'F' || reply == lastStatus)
        return std::nullopt;
    lastStatus = reply;
    return reply;
}

void restoreSequence(radiolink::RadioLink& link, const std::function<void()>& restoreButtons)
{
    // Auto-information goes off before the band buttons are restored.
    link.transaction("AI0;", 6, 225);
    if (restoreButtons)
        restoreButtons();
    link.transaction("ai0;", 6, 225);
    link.transaction("ai0;", 6, 225);
}

}  // namespace ravtune::session
