#pragma once

#include "radiolink/connection_keeper.h"
#include "radiolink/radio_link.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace ravtune::session {

// Where operations run. Worker: on a thread of the session's own that owns the link and
// its port, so the event loop never waits on the radio. Inline: on the calling thread,
// to its end before run() returns (tests in virtual time, where waits cost nothing).
enum class Execution { Inline, Worker };

// The one owner of the radio link. Every exchange of the program is part of one queued
// operation: a whole sequence (split on, a client's request) runs to its end before the
// next begins, so nothing ever interleaves on the wire. What arrives meanwhile waits in
// order; the operation's continuation runs on the GUI thread after it. A long pass (a
// memory pass) is queued as steps, a channel each: the program's own operations wait for
// its end, but another program's request (runSoon) runs between two of its steps, so a
// client never waits for a whole pass.
class RadioSession : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(radiolink::RadioLink&)>;
    // One step of a pass; true while steps remain.
    using Step = std::function<bool(radiolink::RadioLink&)>;

    RadioSession(std::unique_ptr<radiolink::RadioLink> link, Execution execution, QObject* parent = nullptr);
    // Inline, on a link its owner keeps (a window or a test with a link of its own).
    explicit RadioSession(radiolink::RadioLink& link, QObject* parent = nullptr);
    ~RadioSession() override;
    RadioSession(const RadioSession&) = delete;
    RadioSession& operator=(const RadioSession&) = delete;

    Execution execution() const { return execution_; }

    // Queues a whole operation. then (optional) runs on the GUI thread once it has ended,
    // unless context (optional) has gone by then. work runs on the radio's thread: what it
    // holds must be safe to let go there (no widget).
    void run(Work work, std::function<void()> then = {}, QObject* context = nullptr);
    // The same, handing the operation's result to then.
    template <class R>
    void ask(std::function<R(radiolink::RadioLink&)> work, std::function<void(R)> then, QObject* context = nullptr)
    {
        auto result = std::make_shared<std::optional<R>>();
        run([work = std::move(work), result](radiolink::RadioLink& link) { result->emplace(work(link)); },
            [then = std::move(then), result] {
                if (then && result->has_value())
                    then(std::move(**result));
            },
            context);
    }

    // A pass, step after step until one returns false; then runs after the last.
    void runSteps(Step step, std::function<void()> then = {}, QObject* context = nullptr);
    // Another program's request: ahead of every operation waiting, and between two steps
    // of a pass under way.
    void runSoon(Work work, std::function<void()> then = {}, QObject* context = nullptr);
    template <class R>
    void askSoon(std::function<R(radiolink::RadioLink&)> work, std::function<void(R)> then, QObject* context = nullptr)
    {
        auto result = std::make_shared<std::optional<R>>();
        runSoon([work = std::move(work), result](radiolink::RadioLink& link) { result->emplace(work(link)); },
                [then = std::move(then), result] {
                    if (then && result->has_value())
                        then(std::move(**result));
                },
                context);
    }
    // Inline only: called on the calling thread between two steps of a pass, where the
    // event loop is not running, so a client's waiting request can be taken in.
    void setBetweenSteps(std::function<void()> hook) { betweenSteps_ = std::move(hook); }

    // True while an operation runs or waits to run (as the GUI thread sees it): a
    // periodic read (following, the icon poll) skips its turn then instead of queueing.
    bool busy() const { return pending_ > 0; }

    // The link, for code that runs inside an operation (or, with Inline, anywhere).
    // Operations get it handed to them; nothing keeps it past its operation, since
    // adoptLink may replace it.
    radiolink::RadioLink& link() { return *link_; }
    // Inside an operation only: a newly opened link takes the old one's place, with the
    // keeper that watches it (or none). The old keeper lets go of the old link first.
    void adoptLink(std::unique_ptr<radiolink::RadioLink> link,
                   std::shared_ptr<radiolink::ConnectionKeeper> keeper = {});
    // Inside an operation only: the keeper of the link (null when none watches it).
    radiolink::ConnectionKeeper* keeper() const { return keeper_.get(); }

    // At exit, before anything the operations use goes away: the operations queued run
    // to their end, the keeper and the link go on the radio's thread, and that thread is
    // joined. Operations queued after it are dropped. Called again, it does nothing.
    void stop();
    bool stopped() const { return stopped_; }

    // Inside an operation: the radio changed outside the program (a follow read, one of
    // its own reports, a client's change); status is its status reply as it came, and
    // transmit (when known) the transmit VFO's frequency reply during split. The one
    // taker (the tuning window) shows it.
    void outsideChange(const std::string& status, const std::string& transmit = {});
    using OutsideTaker = std::function<void(const std::string& status, const std::string& transmit)>;
    // Who takes the outside changes: set (or cleared, with nothing) as an operation, so
    // it changes between operations only.
    void setOutsideChangeTaker(OutsideTaker taker);

    // Inside operations: the status reply ("IF") just read from the radio, whoever read it
    // (following: byFollowing), so a get or a follow turn soon after needs no read of its own.
    void noteStatus(const std::string& reply, bool byFollowing = false);
    // The last status reply noted, while younger than maxAgeMs.
    std::optional<std::string> recentStatus(int maxAgeMs) const;
    // True when a status read other than following's came less than ms ago.
    bool otherStatusReadWithin(int ms) const;
    // Inside an operation that may change the radio: the status noted before it is old news.
    void forgetStatus() { lastStatus_.reset(); }

    // Runs fn on context's thread: at once when called there, else queued; dropped when
    // context has gone before it could run.
    static void post(QObject* context, std::function<void()> fn);

private:
    // The GUI side of an operation: its continuation.
    struct Operation {
        std::function<void()> then;
        QPointer<QObject> context;
        bool guarded = false;
    };
    // The radio side: its work, as steps (a plain operation is one step).
    struct Queued {
        std::uint64_t id = 0;
        Step step;
    };
    void queue(Step step, bool soon, std::function<void()> then, QObject* context);
    // Takes the next thing to run: a request of another program first, else the pass
    // under way or the oldest operation.
    bool takeNext(Queued& next);
    void runOneOnWorker();
    void runInline();
    void ended(std::uint64_t id);

    Execution execution_;
    bool stopped_ = false;
    std::shared_ptr<radiolink::ConnectionKeeper> keeper_;  // the radio's thread's; goes before the link
    std::unique_ptr<radiolink::RadioLink> owned_;
    radiolink::RadioLink* link_;
    int pending_ = 0;
    std::uint64_t nextId_ = 1;
    // The continuations of the operations queued, by id (the GUI thread's).
    std::map<std::uint64_t, Operation> continuations_;
    // What waits to run: the radio's thread takes from them (Inline: the calling thread,
    // and what arrived while one ran, from an event loop inside it).
    std::mutex queueMutex_;
    std::deque<Queued> waiting_;
    std::deque<Queued> soon_;
    bool inlineRunning_ = false;
    std::function<void()> betweenSteps_;
    OutsideTaker outsideTaker_;  // the radio's thread's
    struct StatusNote {
        std::string reply;
        std::int64_t atMs;
        bool byFollowing;
    };
    std::optional<StatusNote> lastStatus_;  // the radio's thread's
    QThread* thread_ = nullptr;
    QObject* worker_ = nullptr;  // lives on thread_; operations are posted to it in order
};

}  // namespace ravtune::session
