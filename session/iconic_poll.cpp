/*
 * Keeps reading the radio's own reports while the frame is minimised: minimise queues the opening
 * sequence, whose continuation starts a chain of reads, each a session operation that queues the
 * next after the waiting events; clearing polling_ ends the chain.
 */
#include "session/iconic_poll.h"

#include "session/frame_sequences.h"

#include <QTimer>

#include <utility>

namespace ravtune::session {

IconicPoll::IconicPoll(RadioSession& session, QObject* parent)
    : QObject(parent), session_(session), relay_(GuiRelay::to(this))
{
}

IconicPoll::~IconicPoll()
{
    // Operations still queued hold the relay, not this object, so their posts are dropped from
    // here on.
    relay_->detach();
}

void IconicPoll::minimise(const radiolink::RadioModel& model)
{
    polling_ = true;
    session_.run(
        [this, relay = relay_, last = lastStatus_, &model](radiolink::RadioLink& link) {
            *last = minimiseSequence(link, model);
            // Through the relay: on the GUI thread, and only while this object is there.
            relay->post([this, status = *last] { Q_EMIT statusShown(status); });
        },
        [this] { pollNext(); }, this);
}

void IconicPoll::pollNext()
{
    // pollQueued_ keeps one read at a time: a call while one waits or runs does nothing.
    if (!polling_ || pollQueued_)
        return;
    pollQueued_ = true;
    // As the idle time allows: after the events waiting now.
    QTimer::singleShot(0, this, [this] {
        // restore or stop may have cleared polling_ since the timer was set; clearing the flag
        // lets a later minimise start again.
        if (!polling_) {
            pollQueued_ = false;
            return;
        }
        poll([this] {
            pollQueued_ = false;
            pollNext();
        });
    });
}

void IconicPoll::pollOnce()
{
    // No continuation, so this read starts no chain.
    poll({});
}

void IconicPoll::poll(std::function<void()> then)
{
    session_.run(
        [this, session = &session_, relay = relay_, last = lastStatus_](radiolink::RadioLink& link) {
            const std::optional<std::string> reply = iconicPollRead(link, *last);
            if (!reply)
                return;
            session->outsideChange(*reply);
            relay->post([this, status = *reply] { Q_EMIT statusShown(status); });
        },
        std::move(then), this);
}

void IconicPoll::restore(std::function<void()> restoreButtons, std::function<void()> then)
{
    polling_ = false;
    session_.run([restoreButtons = std::move(restoreButtons)](radiolink::RadioLink& link) {
        restoreSequence(link, restoreButtons);
    },
                 std::move(then), this);
}

}  // namespace ravtune::session
