#include "rigserver/rig_server.h"

#include "rigserver/dispatcher.h"
#include "rigserver/reply.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <sys/socket.h>

namespace ravtune::rigserver {

RigServer::RigServer(Dispatcher& dispatcher, QObject* parent)
    : QObject(parent), dispatcher_(dispatcher), server_(new QTcpServer(this))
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
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt stops taking bytes from the system past this, so a flooding client is held
        // back by TCP instead of filling memory.
        socket->setReadBufferSize(4096);
        clients_.emplace(socket, Client{});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { dropClient(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { dropClient(socket); });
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
    while (client.queued < kMaxQueuedPerClient && socket->getChar(&byte)) {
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
        queue_.push_back({socket, std::move(request)});
        ++client.queued;
    }
    if (!pump_.isActive())
        pump_.start();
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

    if (!executor_) {
        if (!queue_.empty())
            pump_.start();
        answered(next, dispatcher_.execute(next.request));
        return;
    }
    inFlight_ = true;
    auto pending = std::make_shared<Pending>(std::move(next));
    executor_(pending->request, [this, pending](Answer answer) {
        inFlight_ = false;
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
    const std::string reply = formatReply(request.request, answer);
    socket->write(reply.data(), static_cast<qint64>(reply.size()));
    if (request.request.verb == Verb::Quit) {
        socket->disconnectFromHost();
        return;
    }
    // Lines held back while its queue was full.
    if (socket->bytesAvailable() > 0)
        readFrom(socket);
}

}  // namespace ravtune::rigserver
