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

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

using namespace ravtune;
using namespace ravtune::rigserver;

namespace {
// One server over a simulated radio, built in the order port, link, dispatcher, server. Members
// are destroyed in reverse, so the server goes before what it was built on and the clock goes
// last.
struct Served {
    radiolink::VirtualClock clock;
    // Not owning: the port is moved into the link, so this pointer is only valid while `link`
    // lives.
    radiosim::SimSerialPort* sim = nullptr;
    std::unique_ptr<radiolink::RadioLink> link;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<RigServer> server;

    Served()
    {
        auto port = std::make_unique<radiosim::SimSerialPort>(radiosim::Options{.modelCode = 9}, clock);
        sim = port.get();
        link = std::make_unique<radiolink::RadioLink>(std::move(port), clock);
        // Model code 9 is given to both the simulator and radioModelFor, so the dispatcher serves
        // the model the simulator plays.
        dispatcher = std::make_unique<Dispatcher>(*link, radiolink::radioModelFor(9));
        server = std::make_unique<RigServer>(*dispatcher);
        // Port 0 lets the system choose a free port; client() reads it back through
        // server->port().
        EXPECT_TRUE(server->listen(QHostAddress::LocalHost, 0));
    }

    std::unique_ptr<QTcpSocket> client()
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server->port());
        // An EXPECT, not an ASSERT, so a socket that never connects is still returned, and the
        // test then fails on its replies.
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
    // No newline: qWait(0) lets the server take this partial line. b's complete line is then
    // answered first, while "F 70" waits for "74000\n" to finish it as "F 7074000".
    a->write("F 70");
    QTest::qWait(0);
    b->write("\\set_freq 3573000\n");
    ASSERT_EQ(replies(*b, 1), "RPRT 0\n");
    a->write("74000\nf\n");
    EXPECT_EQ(replies(*a, 2), "RPRT 0\n7074000\n");
    // 7 074 000 rather than b's 3 573 000 shows a's joined set was carried out after b's.
    EXPECT_EQ(s.sim->radio().radio().state().vfoAHz, 7'074'000);
}

TEST(RigServer, SeveralCommandsOnALineAreAnsweredInTurnAsRigctldDoes)
{
    Served s;
    auto a = s.client();
    a->write("\\chk_vfo\tF 7074000\nF 3573000 f\n");
    // "\chk_vfo" answers a bare "0", then one "RPRT 0" per set; the final read shows the later set
    // took effect.
    EXPECT_EQ(replies(*a, 4), "0\nRPRT 0\nRPRT 0\n3573000\n");
    EXPECT_EQ(s.sim->radio().radio().state().vfoAHz, 3'573'000);
}

TEST(RigServer, ALineOfTheLimitIsTakenOneByteMoreIsRefusedAndTheNextLineServed)
{
    Served s;
    auto c = s.client();
    QByteArray atLimit = "F 7074000";
    // Blanks up to exactly kMaxLine bytes, not counting the newline that follows.
    atLimit.append(QByteArray(static_cast<int>(kMaxLine) - atLimit.size(), ' '));
    QByteArray over = "F 3573000";
    over.append(QByteArray(static_cast<int>(kMaxLine) + 1 - over.size(), ' '));
    c->write(atLimit + "\n" + over + "\n" + "f\n");
    // The over-long line answers RPRT -1 and its set never happens: the read still gives the first
    // line's 7074000, and parsing resumes after its newline.
    EXPECT_EQ(replies(*c, 3), "RPRT 0\nRPRT -1\n7074000\n");
}

TEST(RigServer, TheClientOverTheLimitIsToldWhyAndClosedAndAFreedPlaceIsTaken)
{
    Served s;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < RigServer::kMaxClients; ++i)
        clients.push_back(s.client());
    // Waits on the server's own count of clients, not on the client sockets' states.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.server->clientCount() == RigServer::kMaxClients; }));
    ASSERT_EQ(RigServer::kMaxClients, 64);

    auto extra = s.client();
    extra->write("f\n");
    QByteArray told;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        told += extra->readAll();
        return extra->state() == QAbstractSocket::UnconnectedState;
    }));
    // A last read after the close collects bytes that came with it.
    told += extra->readAll();
    EXPECT_EQ(told, RigServer::kTooManyClients);
    // The 64 admitted clients sent nothing, so any byte on the wire could only come from the extra
    // client.
    EXPECT_EQ(s.sim->wire(), "") << "its request never reached the radio";

    clients.front()->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.server->clientCount() == RigServer::kMaxClients - 1; }));
    auto late = s.client();
    late->write("v\n");
    // Once a place is freed a new client is served: "v" answers with the simulator's VFO.
    EXPECT_EQ(replies(*late, 1), "VFOA\n");
}

// A request that waited longer than a client waits gets the timeout code and never
// reaches the radio; one that waited less is carried out; ending transmission always is.
TEST(RigServer, ARequestThatWaitedTooLongIsRefusedAndNeverCarriedOut)
{
    struct Case {
        int waitedMs;
        const char* line;
        const char* answer;
        const char* wire;  // what reaches the radio, from its start
    };
    const Case cases[] = {
        {RigServer::kMaxWaitMs + 1, "F 7074000\n", "RPRT -5\n", ""},
        {RigServer::kMaxWaitMs, "F 7074000\n", "RPRT 0\n", "IF;"},
        {RigServer::kMaxWaitMs + 1, "f\n", "RPRT -5\n", ""},
        {RigServer::kMaxWaitMs + 5000, "T 0\n", "RPRT 0\n", "rx;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Served s;
        std::int64_t now = 0;
        // `now` is read only through this clock. Raising it after the line is queued makes the
        // request look as if it waited waitedMs.
        s.server->setClock([&] { return now; });
        bool held = true;
        s.server->setHoldCheck([&] { return held; });
        auto client = s.client();
        client->write(c.line);
        // The line is read and queued at now 0 while held, so its wait is measured from there.
        QTest::qWait(100);
        now += c.waitedMs;
        held = false;
        EXPECT_EQ(replies(*client, 1), c.answer);
        EXPECT_TRUE(s.sim->wire().starts_with(c.wire)) << s.sim->wire();
        // An empty prefix matches any wire, so rows that expect nothing also need this exact
        // check.
        if (std::string(c.wire).empty()) {
            EXPECT_EQ(s.sim->wire(), "");
        }
    }
}

// "T 0" goes ahead of what other clients have waiting; its own client's earlier
// requests keep their place before it, so each client's answers stay in order.
TEST(RigServer, EndingTransmissionGoesAheadOfOtherClientsRequests)
{
    Served s;
    bool held = true;
    s.server->setHoldCheck([&] { return held; });
    auto a = s.client();
    auto b = s.client();
    // a's sets are queued first, then b's mode change and "T 0". After release, b's "rx;" must
    // come after its own "md3;" but before a's "fa0...".
    a->write("F 7074000\nF 3573000\n");
    QTest::qWait(50);
    b->write("M CW 0\nT 0\n");
    QTest::qWait(50);
    held = false;
    EXPECT_EQ(replies(*b, 2), "RPRT 0\nRPRT 0\n");
    EXPECT_EQ(replies(*a, 2), "RPRT 0\nRPRT 0\n");
    const std::string wire = s.sim->wire();
    const auto md = wire.find("md3;");
    const auto rx = wire.find("rx;");
    const auto fa = wire.find("fa0");
    ASSERT_NE(rx, std::string::npos) << wire;
    EXPECT_LT(md, rx) << "its own client's earlier request first";
    EXPECT_LT(rx, fa) << "ahead of the other client's";
}

// What needs no radio is answered at once to a client with nothing waiting, also while
// the others' requests are held; behind a request of its own it keeps its turn.
TEST(RigServer, WhatNeedsNoRadioIsAnsweredAtOnceToAClientWithNothingWaiting)
{
    Served s;
    // Requests the dispatcher says need no radio are answered by executing them at once. Returning
    // nullopt puts the rest into the normal queue.
    s.server->setQuickAnswer([&](const Request& r) -> std::optional<Answer> {
        if (s.dispatcher->needsRadio(r))
            return std::nullopt;
        return s.dispatcher->execute(r);
    });
    bool held = true;
    s.server->setHoldCheck([&] { return held; });
    auto busy = s.client();
    busy->write("f\n");
    auto fresh = s.client();
    fresh->write("\\chk_vfo\n\\get_powerstat\n");
    // Answered while busy's read is still held: chk_vfo gives "0", get_powerstat "1".
    EXPECT_EQ(replies(*fresh, 2), "0\n1\n");
    fresh->write("f\n\\chk_vfo\n");
    QTest::qWait(100);
    // This time chk_vfo waits behind the same client's held read, so nothing arrives and the radio
    // hears nothing.
    EXPECT_EQ(fresh->bytesAvailable(), 0) << "after its own held read";
    EXPECT_EQ(s.sim->wire(), "");
    held = false;
    // Released: fresh gets its read and then its chk_vfo, in order; busy gets its read too.
    EXPECT_EQ(replies(*fresh, 2), "14200000\n0\n");
    EXPECT_EQ(replies(*busy, 1), "14200000\n");
}

TEST(RigServer, QuitClosesTheConnectionAfterItsAnswer)
{
    Served s;
    auto c = s.client();
    // Only the quit is answered; the "f" after it gets no reply. replies() returns when the socket
    // closes, holding one line instead of two.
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
    // 200 ms held: no answer may arrive and no byte may reach the radio. After release both come
    // in order.
    QTest::qWait(200);
    EXPECT_EQ(c->bytesAvailable(), 0);
    EXPECT_EQ(s.sim->wire(), "");
    held = false;
    EXPECT_EQ(replies(*c, 2), "RPRT 0\n7074000\n");
}
