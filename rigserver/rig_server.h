#pragma once

#include "rigserver/reply.h"
#include "rigserver/request.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace ravtune::rigserver {

class Dispatcher;

// A request that ends transmission ("T 0"): it goes ahead of the others, is never
// refused as busy and never expires.
bool endsTransmission(const Request& request);

// The socket side: takes lines from up to 64 clients, queues their requests in arrival
// order and answers them one at a time from the event loop, so the window keeps
// running between them and never waits on a socket. A request that has waited longer
// than a client waits is answered with the timeout code and never carried out.
class RigServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxClients = 64;
    // Hamlib's clients give up on an answer after about this long.
    static constexpr int kMaxWaitMs = 2000;
    // What the client over the limit reads before it is closed.
    static constexpr const char* kTooManyClients = "RPRT -11 too many clients: Ravtune serves 64 at a time\n";
    // Requests one client may have waiting; past that its socket is not read until the
    // queue drains.
    static constexpr int kMaxQueuedPerClient = 32;

    RigServer(Dispatcher& dispatcher, QObject* parent = nullptr);
    ~RigServer() override;

    // Starts listening; false with errorString() when the address or port cannot be had.
    bool listen(const QHostAddress& address, quint16 port);
    void close();
    bool isListening() const;
    quint16 port() const;
    QString errorString() const;
    int clientCount() const { return static_cast<int>(clients_.size()); }
    // True while requests must wait: the program is inside work of its own that lets
    // events through (a modal dialog), which a request must not cut into.
    void setHoldCheck(std::function<bool()> hold) { hold_ = std::move(hold); }
    // Carries a request out elsewhere (on the radio's own thread) and hands the answer
    // back on this object's thread; the next request waits for it. Unset, the dispatcher
    // answers at once.
    // queuedAtMs: when the request came, by clock().
    using Executor = std::function<void(const Request&, std::int64_t queuedAtMs, std::function<void(Answer)>)>;
    void setExecutor(Executor executor) { executor_ = std::move(executor); }
    // Answers a request at once when it needs no radio (\dump_state of a new connection
    // behind a pass); nothing for one that does. Used for a client with nothing ahead of it.
    using QuickAnswer = std::function<std::optional<Answer>(const Request&)>;
    void setQuickAnswer(QuickAnswer quick) { quick_ = std::move(quick); }
    // Milliseconds of a monotonic clock, from any thread (a test's virtual time).
    using Clock = std::function<std::int64_t()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    const Clock& clock() const { return clock_; }
    // Reads what the clients sent and hands on the next request, without the event loop:
    // between two steps of a pass run on the event loop's own thread.
    void serveWaiting();

private:
    struct Client {
        QByteArray partial;       // the line so far, at most kMaxLine bytes
        bool discarding = false;  // an over-long line is being skipped to its end
        int queued = 0;
        bool quitting = false;  // answered "q": nothing more is taken
    };
    struct Pending {
        QPointer<QTcpSocket> socket;
        Request request;
        std::int64_t queuedAtMs = 0;
    };

    void accept();
    void readFrom(QTcpSocket* socket);
    void takeLine(QTcpSocket* socket, Client& client, const QByteArray& line, bool overlong);
    void dropClient(QTcpSocket* socket);
    void dropClosedClients();
    void answerNext();
    void answered(const Pending& request, const Answer& answer);
    void reply(QTcpSocket* socket, const Request& request, const Answer& answer);

    Dispatcher& dispatcher_;
    QTcpServer* server_;
    std::map<QTcpSocket*, Client> clients_;
    std::deque<Pending> queue_;
    QTimer pump_;
    std::function<bool()> hold_;
    Executor executor_;
    QuickAnswer quick_;
    Clock clock_;
    bool inFlight_ = false;
    QPointer<QTcpSocket> inFlightFrom_;
};

}  // namespace ravtune::rigserver
