#include "rigserver/rig_server.h"

#include "rigserver/dispatcher.h"
#include "rigserver/reply.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/socket.h>

namespace ravtune::rigserver {

bool endsTransmission(const Request& request)
{
    return request.error == 0 && request.verb == Verb::SetPtt && request.flag == 0;
}

RigServer::RigServer(Dispatcher& dispatcher, QObject* parent)
    : QObject(parent),
      dispatcher_(dispatcher),
      server_(new QTcpServer(this)),
      clock_([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      })
{
    connect(server_, &QTcpServer::newConnection, this, &RigServer::accept);
    pump_.setSingleShot(true);
    pump_.setInterval(0);
    connect(&pump_, &QTimer::timeout, this, &RigServer::answerNext);
}

RigServer::~RigServer()
{
    close();
}

bool RigServer::listen(const QHostAddress& address, quint16 port)
{
    return server_->listen(address, port);
}

void RigServer::close()
{
    server_->close();
    // Copy first: aborting a socket may call back into dropClient.
    std::vector<QTcpSocket*> sockets;
    for (const auto& [socket, client] : clients_)
        sockets.push_back(socket);
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    clients_.clear();
    queue_.clear();
}

bool RigServer::isListening() const
{
    return server_->isListening();
}

quint16 RigServer::port() const
{
    return server_->serverPort();
}

QString RigServer::errorString() const
{
    return server_->errorString();
}

void RigServer::dropClosedClients()
{
    std::vector<QTcpSocket*> gone;
    for (const auto& [socket, client] : clients_) {
        // A peer that has closed (or reset) may not have been noticed yet while its
        // unread lines wait: look at the connection itself.
        char byte = 0;
        const auto n = ::recv(static_cast<int>(socket->socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            gone.push_back(socket);
    }
    for (QTcpSocket* socket : gone)
        dropClient(socket);
}

void RigServer::accept()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (clients_.size() >= static_cast<std::size_t>(kMaxClients))
            dropClosedClients();
        if (clients_.size() >= static_cast<std::size_t>(kMaxClients)) {
            // Told why, so a person trying one more program knows what closed it.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            socket->write(kTooManyClients);
            socket->disconnectFromHost();
            continue;
        }
        // Qt stops taking bytes from the system past this, so a flooding client is held
        // back by TCP instead of filling memory.
        socket->setReadBufferSize(4096);
        clients_.emplace(socket, Client{});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Dropped from the event loop: an answer written while the client's lines are
        // still being taken (one needing no radio) may find it gone.
        const auto dropLater = [this, guard = QPointer<QTcpSocket>(socket)] {
            QMetaObject::invokeMethod(
                this,
                [this, guard] {
                    if (guard)
                        dropClient(guard.data());
                },
                Qt::QueuedConnection);
        };
        connect(socket, &QTcpSocket::disconnected, this, dropLater);
        connect(socket, &QTcpSocket::errorOccurred, this, [dropLater](QAbstractSocket::SocketError error) {
            // A look for bytes between two steps of a pass that found none is no failure.
            if (error != QAbstractSocket::SocketTimeoutError)
                dropLater();
        });
    }
}

void RigServer::dropClient(QTcpSocket* socket)
{
    if (clients_.erase(socket) == 0)
        return;
    socket->disconnect(this);
    socket->deleteLater();
}

void RigServer::readFrom(QTcpSocket* socket)
{
    auto it = clients_.find(socket);
    if (it == clients_.end())
        return;
    Client& client = it->second;
    char byte = 0;
    while (!client.quitting && client.queued < kMaxQueuedPerClient && socket->getChar(&byte)) {
        if (byte == '\n') {
            takeLine(socket, client, client.partial, client.discarding);
            client.partial.clear();
            client.discarding = false;
        } else if (!client.discarding) {
            client.partial.append(byte);
            if (static_cast<std::size_t>(client.partial.size()) > kMaxLine) {
                client.partial.clear();
                client.discarding = true;
            }
        }
    }
}

void RigServer::takeLine(QTcpSocket* socket, Client& client, const QByteArray& line, bool overlong)
{
    std::vector<Request> requests = overlong ? std::vector<Request>{overlongLine()}
                                            : parseCommands(std::string_view(line.constData(), line.size()));
    if (requests.empty())
        return;
    for (Request& request : requests) {
        if (client.quitting)
            return;
        // With nothing of its own ahead, what needs no radio is answered now, not behind
        // the others' requests and a pass (a new connection's \dump_state).
        if (quick_ && client.queued == 0 && inFlightFrom_ != socket) {
            if (const std::optional<Answer> answer = quick_(request)) {
                reply(socket, request, *answer);
                continue;
            }
        }
        Pending pending{socket, std::move(request), clock_()};
        if (endsTransmission(pending.request)) {
            // Ahead of every other client's requests; this client's own earlier ones keep
            // their place before it, so its answers stay in order.
            const auto others = std::stable_partition(queue_.begin(), queue_.end(),
                                                      [socket](const Pending& p) { return p.socket == socket; });
            queue_.insert(others, std::move(pending));
        } else {
            queue_.push_back(std::move(pending));
        }
        ++client.queued;
    }
    if (!pump_.isActive())
        pump_.start();
}

void RigServer::serveWaiting()
{
    server_->waitForNewConnection(0);
    std::vector<QTcpSocket*> sockets;
    for (const auto& [socket, client] : clients_)
        sockets.push_back(socket);
    for (QTcpSocket* socket : sockets)
        if (clients_.count(socket) != 0)
            socket->waitForReadyRead(0);
    answerNext();
}

void RigServer::answerNext()
{
    if (queue_.empty() || inFlight_)
        return;
    if (hold_ && hold_()) {
        // Looked at again shortly; the queue keeps its order meanwhile.
        pump_.start(50);
        return;
    }
    pump_.setInterval(0);
    Pending next = std::move(queue_.front());
    queue_.pop_front();

    QTcpSocket* socket = next.socket.data();
    const auto it = socket ? clients_.find(socket) : clients_.end();
    if (it == clients_.end()) {
        // The client has gone: nothing of its request reaches the radio.
        if (!queue_.empty())
            pump_.start();
        return;
    }
    --it->second.queued;

    if (!endsTransmission(next.request) && clock_() - next.queuedAtMs > kMaxWaitMs) {
        // Its client has given up on it: carried out now, it would act on the radio late.
        if (!queue_.empty())
            pump_.start();
        answered(next, Answer::failed(rprt::Timeout));
        return;
    }

    if (!executor_) {
        if (!queue_.empty())
            pump_.start();
        answered(next, dispatcher_.execute(next.request));
        return;
    }
    inFlight_ = true;
    inFlightFrom_ = socket;
    auto pending = std::make_shared<Pending>(std::move(next));
    executor_(pending->request, pending->queuedAtMs, [this, pending](Answer answer) {
        inFlight_ = false;
        inFlightFrom_ = nullptr;
        if (!queue_.empty())
            pump_.start();
        answered(*pending, answer);
    });
}

void RigServer::answered(const Pending& request, const Answer& answer)
{
    QTcpSocket* socket = request.socket.data();
    // The client may have gone while the radio answered.
    if (!socket || clients_.find(socket) == clients_.end())
        return;
    reply(socket, request.request, answer);
    // Lines held back while its queue was full.
    if (socket->bytesAvailable() > 0 && clients_.find(socket) != clients_.end())
        readFrom(socket);
}

void RigServer::reply(QTcpSocket* socket, const Request& request, const Answer& answer)
{
    const std::string text = formatReply(request, answer);
    socket->write(text.data(), static_cast<qint64>(text.size()));
    // Out now, also while the event loop waits for a pass's step.
    socket->flush();
    if (request.verb == Verb::Quit) {
        const auto it = clients_.find(socket);
        if (it != clients_.end())
            it->second.quitting = true;
        // Later, so no caller still reading this client finds it gone.
        QMetaObject::invokeMethod(socket, [socket] { socket->disconnectFromHost(); }, Qt::QueuedConnection);
    }
}

}  // namespace ravtune::rigserver
