// The socket layer in process: lines taken from real TCP connections on loopback,
// answered in arrival order, the line cap, and the client limit.
#include "rigserver/rig_server.h"

#include "radiolink/radio_link.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/radio.h"
#include "rigserver/dispatcher.h"

#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace ravtune;
using namespace ravtune::rigserver;

namespace {
struct Served {
    radiolink::VirtualClock clock;
    radiosim::SimSerialPort* sim = nullptr;
    std::unique_ptr<radiolink::RadioLink> link;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<RigServer> server;

    Served()
    {
        auto port = std::make_unique<radiosim::SimSerialPort>(radiosim::Options{.modelCode = 9}, clock);
        sim = port.get();
        link = std::make_unique<radiolink::RadioLink>(std::move(port), clock);
        dispatcher = std::make_unique<Dispatcher>(*link, radiolink::radioModelFor(9));
        server = std::make_unique<RigServer>(*dispatcher);
        EXPECT_TRUE(server->listen(QHostAddress::LocalHost, 0));
    }

    std::unique_ptr<QTcpSocket> client()
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server->port());
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
        return socket;
    }
};

// Reads until `lines` reply lines have come (or the socket closed).
QByteArray replies(QTcpSocket& socket, int lines)
{
    QByteArray got;
    (void)QTest::qWaitFor([&] {
        got += socket.readAll();
        return got.count('\n') >= lines || socket.state() != QAbstractSocket::ConnectedState;
    });
    return got;
}
}  // namespace

TEST(RigServer, AnswersInArrivalOrderAndJoinsLinesSplitAcrossWrites)
{
    Served s;
    auto a = s.client();
    auto b = s.client();
    a->write("F 70");
    QTest::qWait(0);
    b->write("\\set_freq 3573000\n");
    ASSERT_EQ(replies(*b, 1), "RPRT 0\n");
    a->write("74000\nf\n");
    EXPECT_EQ(replies(*a, 2), "RPRT 0\n7074000\n");
    EXPECT_EQ(s.sim->radio().radio().state().vfoAHz, 7'074'000);
}

TEST(RigServer, SeveralCommandsOnALineAreAnsweredInTurnAsRigctldDoes)
{
    Served s;
    auto a = s.client();
    a->write("\\chk_vfo\tF 7074000\nF 3573000 f\n");
    EXPECT_EQ(replies(*a, 4), "0\nRPRT 0\nRPRT 0\n3573000\n");
    EXPECT_EQ(s.sim->radio().radio().state().vfoAHz, 3'573'000);
}

TEST(RigServer, ALineOfTheLimitIsTakenOneByteMoreIsRefusedAndTheNextLineServed)
{
    Served s;
    auto c = s.client();
    QByteArray atLimit = "F 7074000";
    atLimit.append(QByteArray(static_cast<int>(kMaxLine) - atLimit.size(), ' '));
    QByteArray over = "F 3573000";
    over.append(QByteArray(static_cast<int>(kMaxLine) + 1 - over.size(), ' '));
    c->write(atLimit + "\n" + over + "\n" + "f\n");
    EXPECT_EQ(replies(*c, 3), "RPRT 0\nRPRT -1\n7074000\n");
}

TEST(RigServer, TheSeventeenthClientIsClosedAndAFreedPlaceIsTaken)
{
    Served s;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < RigServer::kMaxClients; ++i)
        clients.push_back(s.client());
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.server->clientCount() == RigServer::kMaxClients; }));

    auto extra = s.client();
    extra->write("f\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return extra->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(extra->readAll(), "");

    clients.front()->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.server->clientCount() == RigServer::kMaxClients - 1; }));
    auto late = s.client();
    late->write("v\n");
    EXPECT_EQ(replies(*late, 1), "VFOA\n");
}

TEST(RigServer, QuitClosesTheConnectionAfterItsAnswer)
{
    Served s;
    auto c = s.client();
    c->write("q\nf\n");
    EXPECT_EQ(replies(*c, 2), "RPRT 0\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return c->state() == QAbstractSocket::UnconnectedState; }));
}

TEST(RigServer, WhileHeldRequestsWaitInOrderAndNothingReachesTheRadio)
{
    Served s;
    bool held = true;
    s.server->setHoldCheck([&] { return held; });
    auto c = s.client();
    c->write("F 7074000\nf\n");
    QTest::qWait(200);
    EXPECT_EQ(c->bytesAvailable(), 0);
    EXPECT_EQ(s.sim->wire(), "");
    held = false;
    EXPECT_EQ(replies(*c, 2), "RPRT 0\n7074000\n");
}
