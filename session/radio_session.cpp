#include "session/radio_session.h"

#include "common/thread_handoff.h"

#include <QCoreApplication>
#include <QMetaObject>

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
    // The keeper, then the link (and its port, whose notifiers belong to the worker) go on
    // the worker after the operations already queued; continuations no longer run.
    // The quit is the last thing queued, so everything queued before it runs first.
    QThread* thread = thread_;
    handoffRelease(worker_);
    QMetaObject::invokeMethod(
        worker_,
        [this, thread] {
            handoffAcquire(worker_);
            keeper_.reset();
            owned_.reset();
            handoffRelease(this);
            thread->quit();
        },
        Qt::QueuedConnection);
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
    handoffRelease(context);
    QMetaObject::invokeMethod(
        context,
        [context, fn = std::move(fn)] {
            handoffAcquire(context);
            fn();
        },
        Qt::QueuedConnection);
}

void RadioSession::run(Work work, std::function<void()> then, QObject* context)
{
    if (stopped_)
        return;  // at exit: nothing reaches the link any more
    ++pending_;
    if (execution_ == Execution::Inline) {
        runInline({std::move(work), std::move(then), context, context != nullptr});
        return;
    }
    // The continuation stays on this side: only the work crosses to the radio's thread,
    // so nothing it holds for the GUI is ever destroyed there.
    continuations_.push_back({{}, std::move(then), context, context != nullptr});
    handoffRelease(worker_);
    QMetaObject::invokeMethod(
        worker_,
        [this, work = std::move(work)] {
            handoffAcquire(worker_);
            if (work)
                work(*link_);
            handoffRelease(this);
            QMetaObject::invokeMethod(this, [this] { continueNext(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void RadioSession::continueNext()
{
    handoffAcquire(this);
    // Operations end in the order they were queued.
    Operation op = std::move(continuations_.front());
    continuations_.pop_front();
    ended(op);
}

void RadioSession::runInline(Operation op)
{
    inlineQueue_.push_back(std::move(op));
    if (inlineRunning_)
        return;  // the operation under way runs it once it has ended
    inlineRunning_ = true;
    while (!inlineQueue_.empty()) {
        Operation next = std::move(inlineQueue_.front());
        inlineQueue_.pop_front();
        if (next.work)
            next.work(*link_);
        ended(next);
    }
    inlineRunning_ = false;
}

void RadioSession::ended(const Operation& op)
{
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
