#pragma once

#include "rigserver/reply.h"
#include "rigserver/request.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>

class QTcpServer;
class QTcpSocket;

namespace ravtune::rigserver {

class Dispatcher;

// The socket side: takes lines from up to 16 clients, queues their requests in arrival
// order and answers them one at a time from the event loop, so the window keeps
// running between them and never waits on a socket.
class RigServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxClients = 16;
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
    using Executor = std::function<void(const Request&, std::function<void(Answer)>)>;
    void setExecutor(Executor executor) { executor_ = std::move(executor); }

private:
    struct Client {
        QByteArray partial;       // the line so far, at most kMaxLine bytes
        bool discarding = false;  // an over-long line is being skipped to its end
        int queued = 0;
    };
    struct Pending {
        QPointer<QTcpSocket> socket;
        Request request;
    };

    void accept();
    void readFrom(QTcpSocket* socket);
    void takeLine(QTcpSocket* socket, Client& client, const QByteArray& line, bool overlong);
    void dropClient(QTcpSocket* socket);
    void dropClosedClients();
    void answerNext();
    void answered(const Pending& request, const Answer& answer);

    Dispatcher& dispatcher_;
    QTcpServer* server_;
    std::map<QTcpSocket*, Client> clients_;
    std::deque<Pending> queue_;
    QTimer pump_;
    std::function<bool()> hold_;
    Executor executor_;
    bool inFlight_ = false;
};

}  // namespace ravtune::rigserver
