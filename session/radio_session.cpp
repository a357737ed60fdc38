#include "session/radio_session.h"

#include "common/thread_handoff.h"

#include <QCoreApplication>

#include <utility>

namespace ravtune::session {

RadioSession::RadioSession(std::unique_ptr<radiolink::RadioLink> link, Execution execution, QObject* parent)
    : QObject(parent), execution_(execution), owned_(std::move(link)), link_(owned_.get())
{
    if (execution_ == Execution::Worker) {
        thread_ = new QThread;
        thread_->setObjectName(QStringLiteral("radio"));
        worker_ = new QObject;
        worker_->moveToThread(thread_);
        QObject::connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
        thread_->start();
    }
}

RadioSession::RadioSession(radiolink::RadioLink& link, QObject* parent)
    : QObject(parent), execution_(Execution::Inline), link_(&link)
{
}

RadioSession::~RadioSession()
{
    stop();
}

void RadioSession::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    if (!thread_) {
        keeper_.reset();
        return;
    }
    // The operations already queued run to their end (a pass too), then the keeper and the
    // link (and its port, whose notifiers belong to the worker) go on the worker;
    // continuations no longer run. The quit is the last thing queued.
    QThread* thread = thread_;
    postTo(worker_, [this, thread] {
        Queued next;
        while (takeNext(next)) {
            while (next.step && next.step(*link_)) {
            }
        }
        keeper_.reset();
        owned_.reset();
        handoffRelease(this);
        thread->quit();
    });
    thread_->wait();
    handoffAcquire(this);
    delete thread_;
    thread_ = nullptr;
    worker_ = nullptr;
}

void RadioSession::post(QObject* context, std::function<void()> fn)
{
    if (!context || !fn)
        return;
    if (QThread::currentThread() == context->thread()) {
        fn();
        return;
    }
    postTo(context, std::move(fn));
}

void RadioSession::run(Work work, std::function<void()> then, QObject* context)
{
    queue(
        [work = std::move(work)](radiolink::RadioLink& link) {
            if (work)
                work(link);
            return false;
        },
        false, std::move(then), context);
}

void RadioSession::runSteps(Step step, std::function<void()> then, QObject* context)
{
    queue(std::move(step), false, std::move(then), context);
}

void RadioSession::runSoon(Work work, std::function<void()> then, QObject* context)
{
    queue(
        [work = std::move(work)](radiolink::RadioLink& link) {
            if (work)
                work(link);
            return false;
        },
        true, std::move(then), context);
}

void RadioSession::queue(Step step, bool soon, std::function<void()> then, QObject* context)
{
    if (stopped_)
        return;  // at exit: nothing reaches the link any more
    ++pending_;
    const std::uint64_t id = nextId_++;
    // The continuation stays on this side: only the work crosses to the radio's thread,
    // so nothing it holds for the GUI is ever destroyed there.
    continuations_.emplace(id, Operation{std::move(then), context, context != nullptr});
    {
        const std::lock_guard lock(queueMutex_);
        (soon ? soon_ : waiting_).push_back({id, std::move(step)});
    }
    if (execution_ == Execution::Inline)
        runInline();
    else
        postTo(worker_, [this] { runOneOnWorker(); });
}

bool RadioSession::takeNext(Queued& next)
{
    const std::lock_guard lock(queueMutex_);
    std::deque<Queued>& from = soon_.empty() ? waiting_ : soon_;
    if (from.empty())
        return false;
    next = std::move(from.front());
    from.pop_front();
    return true;
}

void RadioSession::runOneOnWorker()
{
    // One wake-up is posted for each thing queued and for each step that has a next, so
    // each takes one; a request queued meanwhile is taken before the pass's next step.
    Queued next;
    if (!takeNext(next))
        return;
    if (next.step && next.step(*link_)) {
        {
            const std::lock_guard lock(queueMutex_);
            waiting_.push_front(std::move(next));
        }
        postTo(worker_, [this] { runOneOnWorker(); });
        return;
    }
    const std::uint64_t id = next.id;
    next.step = nullptr;  // what the work held goes here, on the radio's thread
    postTo(this, [this, id] { ended(id); });
}

void RadioSession::runInline()
{
    if (inlineRunning_)
        return;  // the operation under way runs it once it has ended
    inlineRunning_ = true;
    Queued next;
    while (takeNext(next)) {
        if (next.step && next.step(*link_)) {
            {
                const std::lock_guard lock(queueMutex_);
                waiting_.push_front(std::move(next));
            }
            if (betweenSteps_)
                betweenSteps_();
            continue;
        }
        const std::uint64_t id = next.id;
        next.step = nullptr;
        ended(id);
    }
    inlineRunning_ = false;
}

void RadioSession::ended(std::uint64_t id)
{
    const auto it = continuations_.find(id);
    if (it == continuations_.end())
        return;
    const Operation op = std::move(it->second);
    continuations_.erase(it);
    --pending_;
    if (op.then && (!op.guarded || op.context))
        op.then();
}

void RadioSession::adoptLink(std::unique_ptr<radiolink::RadioLink> link,
                             std::shared_ptr<radiolink::ConnectionKeeper> keeper)
{
    // The keeper watches the old link: it lets go of it while it is still there.
    keeper_.reset();
    owned_ = std::move(link);
    link_ = owned_.get();
    keeper_ = std::move(keeper);
    // A status read on the old link says nothing of the new one.
    lastStatus_.reset();
}

void RadioSession::outsideChange(const std::string& status, const std::string& transmit)
{
    if (outsideTaker_)
        outsideTaker_(status, transmit);
}

void RadioSession::noteStatus(const std::string& reply, bool byFollowing)
{
    lastStatus_ = StatusNote{reply, link_->clock().nowMs(), byFollowing};
}

std::optional<std::string> RadioSession::recentStatus(int maxAgeMs) const
{
    if (lastStatus_ && link_->clock().nowMs() - lastStatus_->atMs < maxAgeMs)
        return lastStatus_->reply;
    return std::nullopt;
}

bool RadioSession::otherStatusReadWithin(int ms) const
{
    return lastStatus_ && !lastStatus_->byFollowing && link_->clock().nowMs() - lastStatus_->atMs < ms;
}

void RadioSession::setOutsideChangeTaker(OutsideTaker taker)
{
    run([this, taker = std::move(taker)](radiolink::RadioLink&) { outsideTaker_ = taker; });
}

}  // namespace ravtune::session
