// Requests carried out on the link to the in-process stand-in radio, in virtual time:
// the exact bytes on the wire, the answers, and the status cache.
#include "rigserver/dispatcher.h"

#include "radiolink/radio_link.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/radio.h"

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::rigserver;
using ravtune::radiosim::SimSerialPort;
using radiosim::SimSerialPort;
using radiolink::VirtualClock;

namespace {
// The radio's state for the cases: VFO A 14.200 MHz USB selected, VFO B 7.050 MHz.
struct Rig {
    VirtualClock clock;
    SimSerialPort* sim = nullptr;
    std::unique_ptr<radiolink::RadioLink> link;
    std::unique_ptr<Dispatcher> dispatcher;
    std::vector<std::string> changes;
    std::vector<std::string> transmits;  // the transmit VFO's frequency reply handed on with each

    explicit Rig(int model)
    {
        auto port = std::make_unique<SimSerialPort>(radiosim::Options{.modelCode = model}, clock);
        sim = port.get();
        link = std::make_unique<radiolink::RadioLink>(std::move(port), clock);
        dispatcher = std::make_unique<Dispatcher>(*link, radiolink::radioModelFor(model));
        dispatcher->setChangeHandler([this](const std::string& status, const std::string& transmit) {
            changes.push_back(status);
            transmits.push_back(transmit);
        });
    }
    radiosim::RadioState& state() { return sim->radio().radio().state(); }
    Answer run(const char* line) { return dispatcher->execute(*parseLine(line)); }
    std::string value(const char* line)
    {
        const Answer a = run(line);
        EXPECT_EQ(a.error, 0) << line;
        std::string out;
        for (const auto& [label, v] : a.values)
            out += (out.empty() ? "" : " ") + v;
        return out;
    }
};

std::string statusRead() { return std::string("IF;\0", 4); }

struct SetCase {
    int model;
    const char* line;
    std::string wire;  // what the set itself sends, before its status read-back
    const char* why;
    // Split on: the transmit VFO's frequency read after the status, for the window's Tx row.
    std::string transmitRead = {};
    std::string transmitReply = "FB00007050000;";
    bool readsStatus = true;  // the split frequency is proved by its own VFO's reply instead
    char transmitFunction = 0;  // a status read on the transmit VFO is handed on: its function digit
};
}  // namespace

// A set is proved by the read that follows it: the radio answers in order, so the read
// goes out right behind the command, with no fixed wait, and the status a client's poll
// left is what the set goes on (no status read before it).
TEST(Dispatcher, SetsSendTheRadiosOwnCommandsThenReadTheStatusBack)
{
    const std::string nul(1, '\0');
    const SetCase cases[] = {
        {9, "F 7074000", "fa00007074000;", "VFO A selected"},
        {9, "M LSB 0", "md1;" + nul, "LSB"},
        {9, "M RTTYR 0", "md9;" + nul, "FSK reversed on the TS-850S"},
        {6, "M CWN 0", "md7;" + nul, "narrow CW on the TS-140S"},
        {9, "V VFOB", "fn1;", "VFO B"},
        {9, "V MEM", "fn2;", "memory"},
        {9, "T 1", "tx;" + nul, "transmit"},
        {9, "T 0", "rx;" + nul, "receive"},
        {9, "S 1 VFOB", "sp1;" + nul, "split on", "FB;" + nul},
        {9, "S 0 VFOA", "sp0;" + nul, "split off"},
        {9, "I 7001000", "fb00007001000;", "split frequency on VFO B", "FB;" + nul, "FB00007001000;", false},
        {9, "X CW 0", "fn1;md3;" + nul + "IF;" + nul + "fn0;", "split mode: over to VFO B, proved there, and back",
         {}, "IF00007050000     +000000 0003", true, '1'},
        {9, "J 30", "rc;ru;ru;ru;rt1;", "RIT in 10 Hz steps"},
        {9, "J 0", "rc;rt0;", "RIT off"},
        {3, "Z -20", "rc;rd;rd;xt1;", "XIT down"},
        {21, "F 50125000", "fa00050125000;", "6 m on the TS-590S"},
        // The later radios choose the VFO with "FR" and the transmit side with "FT".
        {17, "V VFOB", "fr1;", "TS-570D: VFO B"},
        {19, "V MEM", "fr2;", "TS-2000: memory"},
        {21, "S 1 VFOB", "ft1;" + nul, "TS-590S: split on, transmitting on VFO B", "FB;" + nul},
        {21, "S 0 VFOA", "ft0;" + nul, "TS-590S: split off, transmitting on VFO A"},
        {15, "X CW 0", "fr1;md3;" + nul + "IF;" + nul + "fr0;", "TS-870S: split mode, over to VFO B and back",
         {}, "IF00007050000     +000000 0003", true, '1'},
        {13, "V VFOB", "fn1;", "TS-50S: VFO B with FN"},
        {13, "S 1 VFOB", "sp1;" + nul, "TS-50S: split with SP", "FB;" + nul},
    };
    for (const SetCase& c : cases) {
        Rig rig(c.model);
        // A status read first, as a client's poll would leave it (not part of the set).
        rig.value("f");
        rig.changes.clear();
        rig.transmits.clear();
        rig.sim->clearWrites();
        rig.clock.clearSleeps();
        const Answer a = rig.run(c.line);
        EXPECT_EQ(a.error, 0) << c.why;
        EXPECT_EQ(rig.sim->wire(), c.wire + (c.readsStatus ? statusRead() : "") + c.transmitRead) << c.why;
        // The read-back goes out at once behind the set's last command.
        const auto& w = rig.sim->writes();
        const std::size_t proof = w.size() - (c.transmitRead.empty() || !c.readsStatus ? 1 : 2);
        ASSERT_GE(proof, 1u) << c.why;
        EXPECT_EQ(w[proof].bytes, c.readsStatus ? statusRead() : c.transmitRead) << c.why;
        EXPECT_EQ(w[proof].atMs, w[proof - 1].atMs) << c.why;
        ASSERT_EQ(rig.changes.size(), 1u) << c.why;
        EXPECT_TRUE(rig.changes[0].starts_with("IF")) << c.why;
        // The transmit side's frequency goes with the status, as the radio gave it.
        if (c.transmitFunction) {
            // The split mode: the status read on the transmit VFO, for the window's Tx row.
            EXPECT_EQ(rig.transmits[0].substr(0, c.transmitReply.size()), c.transmitReply) << c.why;
            EXPECT_EQ(rig.transmits[0].at(30), c.transmitFunction) << c.why;
        } else {
            EXPECT_EQ(rig.transmits[0], c.transmitRead.empty() ? "" : c.transmitReply) << c.why;
        }
        EXPECT_EQ(rig.sim->radio().radio().refusals(), 0) << c.why;
    }
}

// With no status kept, or one too old to say which VFO the radio is on, the set reads
// the status first; a kept status that proves wrong (the VFO was changed on the radio)
// costs the set a second go on the VFO the read-back showed.
TEST(Dispatcher, ASetReadsFirstOnlyWhenNoStatusTellsWhereTheRadioIs)
{
    Rig rig(9);
    EXPECT_EQ(rig.run("F 7074000").error, 0);
    EXPECT_EQ(rig.sim->wire(), statusRead() + "fa00007074000;" + statusRead());

    rig.clock.advance(Dispatcher::kKnownMs - 1);
    rig.sim->clearWrites();
    EXPECT_EQ(rig.run("F 7075000").error, 0);
    EXPECT_EQ(rig.sim->wire(), "fa00007075000;" + statusRead()) << "a status kept just under the limit";

    rig.clock.advance(Dispatcher::kKnownMs);
    rig.sim->clearWrites();
    EXPECT_EQ(rig.run("F 7076000").error, 0);
    EXPECT_EQ(rig.sim->wire(), statusRead() + "fa00007076000;" + statusRead()) << "too old: read first";

    // Someone chooses VFO B on the radio; the kept status still says VFO A.
    rig.state().function = 1;
    rig.sim->clearWrites();
    EXPECT_EQ(rig.run("F 7077000").error, 0);
    EXPECT_EQ(rig.sim->wire(),
              "fa00007077000;" + statusRead() + statusRead() + "fb00007077000;" + statusRead());
    EXPECT_EQ(rig.state().vfoBHz, 7'077'000);
    EXPECT_EQ(rig.value("f"), "7077000");
    EXPECT_EQ(rig.value("v"), "VFOB");
}

// fldigi asks "f" every 0.6 s: its QSY, whenever it comes, finds the VFO known and goes
// out at once, with no status read before it.
TEST(Dispatcher, AClientPollingTheFrequencyAlwaysHasTheVfoKnownForItsSet)
{
    for (int polls = 0; polls <= 8; ++polls) {
        Rig rig(9);
        rig.value("f");
        for (int i = 0; i < polls; ++i) {
            rig.clock.advance(600);
            rig.value("f");
        }
        rig.clock.advance(599);
        rig.sim->clearWrites();
        EXPECT_EQ(rig.run("F 7074000").error, 0);
        EXPECT_EQ(rig.sim->wire(), "fa00007074000;" + statusRead()) << "after " << polls << " polls";
    }
}

TEST(Dispatcher, ChangesReachTheRadioAndReadBack)
{
    Rig rig(9);
    EXPECT_EQ(rig.value("f"), "14200000");
    rig.run("F 7074000");
    EXPECT_EQ(rig.state().vfoAHz, 7'074'000);
    EXPECT_EQ(rig.value("f"), "7074000");
    rig.run("M CW 0");
    EXPECT_EQ(rig.value("m"), "CW 500");
    rig.run("V VFOB");
    EXPECT_EQ(rig.value("v"), "VFOB");
    EXPECT_EQ(rig.value("f"), "7050000");
    rig.run("S 1 VFOA");
    EXPECT_EQ(rig.value("s"), "1 VFOA");
    EXPECT_EQ(rig.value("i"), "7074000");
    // Split turned off on the radio itself: the named transmit VFO is forgotten, and
    // with split on again the transmit side is the VFO not selected.
    rig.state().split = false;
    rig.clock.advance(Dispatcher::kFreshMs);
    EXPECT_EQ(rig.value("s"), "0 None");
    rig.run("V VFOA");
    rig.state().split = true;
    rig.clock.advance(Dispatcher::kFreshMs);
    EXPECT_EQ(rig.value("s"), "1 VFOB");
    rig.run("J -50");
    EXPECT_EQ(rig.value("j"), "-50");
    rig.run("T 1");
    EXPECT_EQ(rig.value("t"), "1");
    // The change handler saw the radio as it now is.
    EXPECT_EQ(rig.changes.back().substr(0, 13), "IF00007074000");
}

TEST(Dispatcher, APollingClientCostsOneStatusReadWhileItIsFresh)
{
    Rig rig(9);
    for (const char* line : {"f", "m", "v", "t", "s", "j", "z"})
        rig.value(line);
    EXPECT_EQ(rig.sim->wire(), statusRead());

    // 249 ms after the reply it still serves; at 250 ms a new read is made.
    rig.sim->clearWrites();
    rig.clock.advance(Dispatcher::kFreshMs - 1);
    rig.value("f");
    EXPECT_EQ(rig.sim->wire(), "");
    rig.clock.advance(1);
    rig.value("m");
    EXPECT_EQ(rig.sim->wire(), statusRead());

    // A change made on the radio meanwhile shows once the status is read again.
    rig.state().mode = '3';
    rig.clock.advance(Dispatcher::kFreshMs);
    EXPECT_EQ(rig.value("m"), "CW 500");
}

// "f" with no fresh status kept but the VFO known: the VFO's own frequency reply, 14
// bytes where the status is 38. Not known (no status, one too old, a memory channel):
// the status.
TEST(Dispatcher, AFrequencyReadAsksTheKnownVfoAlone)
{
    const std::string nul(1, '\0');
    struct Case {
        int function;  // the radio's, when the status was kept
        int ageMs;     // of the kept status when "f" comes
        std::string wire;
        const char* answer;
        const char* why;
    };
    const Case cases[] = {
        {0, Dispatcher::kFreshMs, "FA;" + nul, "14200000", "VFO A"},
        {1, Dispatcher::kFreshMs, "FB;" + nul, "7050000", "VFO B"},
        {0, Dispatcher::kFreshMs - 1, "", "14200000", "a fresh status answers at no cost"},
        {0, Dispatcher::kRefreshMs, statusRead(), "14200000", "read again while it still tells the VFO"},
        {0, Dispatcher::kKnownMs, statusRead(), "14200000", "too old to say which VFO"},
        {2, Dispatcher::kFreshMs, statusRead(), "14200000", "a memory channel"},
    };
    for (const Case& c : cases) {
        Rig rig(9);
        rig.state().function = c.function;
        if (c.function == 2) {
            rig.state().channel = 1;
            rig.state().memories[1].frequencyHz = 14'200'000;
            rig.state().memories[1].mode = '2';
        }
        rig.value("v");
        rig.sim->clearWrites();
        rig.clock.advance(c.ageMs);
        EXPECT_EQ(rig.value("f"), c.answer) << c.why;
        EXPECT_EQ(rig.sim->wire(), c.wire) << c.why;
    }
}

TEST(Dispatcher, RefusalsSendNothing)
{
    struct Case {
        int model;
        const char* line;
        int error;
        const char* why;
    };
    const Case cases[] = {
        {5, "T 1", rprt::Unavailable, "the R-5000 has no transmitter"},
        {5, "S 1 VFOB", rprt::Unavailable, "nor split"},
        {5, "Z 100", rprt::Unavailable, "nor XIT"},
        {6, "Z 100", rprt::Unavailable, "the TS-140S has no XIT"},
        {3, "M CWR 0", rprt::Invalid, "the TS-940S has no reversed CW"},
        {6, "M RTTY 0", rprt::Invalid, "the TS-140S has no FSK"},
        {9, "F 40000000", rprt::Invalid, "above the receiver's range"},
        {3, "F 400000", rprt::Invalid, "below the TS-940S's range"},
        {9, "J 10000", rprt::Invalid, "offset beyond four digits"},
        {13, "J 1200", rprt::Invalid, "beyond the TS-50S's 1.1 kHz"},
        {11, "J -2210", rprt::Invalid, "beyond the TS-690S's 2.2 kHz"},
        {21, "F 60000010", rprt::Invalid, "above the TS-590S's 60 MHz"},
        {9, "S 1 VFOA", rprt::BadVfo, "transmitting on the receiving VFO"},
        {9, "w FA00014074000;", rprt::Unavailable, "raw command"},
        {9, "\\set_powerstat 0", rprt::Unavailable, "switching the radio off"},
        {9, "F abc", rprt::Invalid, "malformed"},
    };
    for (const Case& c : cases) {
        Rig rig(c.model);
        rig.value("f");
        ASSERT_EQ(rig.changes.size(), 1u) << "what the read saw goes to the window";
        rig.changes.clear();
        rig.sim->clearWrites();
        EXPECT_EQ(rig.run(c.line).error, c.error) << c.why;
        EXPECT_EQ(rig.sim->wire(), "") << c.why;
        EXPECT_TRUE(rig.changes.empty()) << c.why;
    }
    Rig rig(5);
    EXPECT_EQ(rig.run("S 0 VFOA").error, 0) << "split off on a radio without split is already so";
    EXPECT_EQ(rig.sim->wire(), "");
}

TEST(Dispatcher, WhileBusySetsAreRefusedAndReadsGoOn)
{
    Rig rig(9);
    bool scanning = true;
    rig.dispatcher->setBusyCheck([&] { return scanning; });
    EXPECT_EQ(rig.run("F 7074000").error, rprt::Busy);
    EXPECT_EQ(rig.run("T 1").error, rprt::Busy);
    EXPECT_EQ(rig.sim->wire(), "");
    EXPECT_EQ(rig.value("f"), "14200000");
    scanning = false;
    EXPECT_EQ(rig.run("F 7074000").error, 0);
    EXPECT_EQ(rig.state().vfoAHz, 7'074'000);
}

TEST(Dispatcher, ASilentRadioIsATimeoutAndNothingIsKept)
{
    VirtualClock clock;
    auto port = std::make_unique<SimSerialPort>(
        radiosim::Options{.modelCode = 9, .fault = radiosim::Fault::Silent}, clock);
    SimSerialPort* sim = port.get();
    radiolink::RadioLink link(std::move(port), clock);
    Dispatcher dispatcher(link, radiolink::radioModelFor(9));
    EXPECT_EQ(dispatcher.execute(*parseLine("f")).error, rprt::Timeout);
    // Nothing is set without knowing which VFO is selected.
    sim->clearWrites();
    EXPECT_EQ(dispatcher.execute(*parseLine("F 7074000")).error, rprt::Timeout);
    EXPECT_EQ(sim->wire(), statusRead() + statusRead()) << "asked once more, then nothing sent";
}

// "FR" makes the radio transmit where it receives: after working on the other VFO with
// split on, the transmit side is chosen again.
TEST(Dispatcher, SplitStaysOnAfterTheTransmitModeIsSetOnARadioWithFt)
{
    const std::string nul(1, '\0');
    Rig rig(20);
    rig.run("S 1 VFOB");
    ASSERT_TRUE(rig.state().split);
    rig.value("f");
    rig.sim->clearWrites();
    EXPECT_EQ(rig.run("X LSB 0").error, 0);
    EXPECT_EQ(rig.sim->wire(), "fr1;md1;" + nul + statusRead() + "fr0;ft1;" + nul + statusRead());
    EXPECT_TRUE(rig.state().split);
    EXPECT_EQ(rig.state().transmitFunction, 1);
    EXPECT_EQ(rig.value("s"), "1 VFOB");
    EXPECT_EQ(rig.sim->radio().radio().refusals(), 0);
}

// A client that selects a VFO while the radio is split (Hamlib's clients do at open)
// leaves it split on a radio whose "FR" would end it.
TEST(Dispatcher, SelectingAVfoKeepsARadioWithFrSplit)
{
    const std::string nul(1, '\0');
    Rig rig(19);
    rig.run("S 1 VFOB");
    rig.value("f");
    rig.sim->clearWrites();
    EXPECT_EQ(rig.run("V VFOB").error, 0);
    EXPECT_EQ(rig.sim->wire(), "fr1;ft0;" + nul + statusRead());
    EXPECT_TRUE(rig.state().split);
    rig.sim->clearWrites();
    EXPECT_EQ(rig.run("V VFOA").error, 0);
    EXPECT_EQ(rig.sim->wire(), "fr0;ft1;" + nul + statusRead());
    EXPECT_EQ(rig.value("s"), "1 VFOB");
    EXPECT_EQ(rig.sim->radio().radio().refusals(), 0);
}

TEST(Dispatcher, DumpStateCarriesTheModelsFacts)
{
    Rig ts140(6), r5000(5);
    const std::string a = ts140.run("\\dump_state").block;
    const std::string b = r5000.run("\\dump_state").block;
    // Its modes with PKTLSB, PKTUSB and PKTFM, which set LSB, USB and FM on it.
    EXPECT_TRUE(a.starts_with("1\n2025\n0\n50000.000000 34999000.000000 0x1000001c2f "));
    EXPECT_NE(a.find("\n28000000.000000 29700000.000000 "), std::string::npos) << "10 m transmit range";
    EXPECT_NE(a.find("\nptt_type=0x1\n"), std::string::npos);
    EXPECT_TRUE(a.ends_with("\ndone\n"));
    // The receiver: no transmit range at all, no PTT, two antennas.
    EXPECT_NE(b.find("0x3\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"), std::string::npos);
    EXPECT_NE(b.find("\nptt_type=0x0\n"), std::string::npos);
    EXPECT_TRUE(r5000.sim->wire().empty()) << "the state needs no radio exchange";
    // A later radio: its Hamlib number, its range, 6 m and FSK-R among its modes.
    Rig ts2000(19), ts50(13);
    const std::string c = ts2000.run("\\dump_state").block;
    EXPECT_TRUE(c.starts_with("1\n2014\n0\n300000.000000 60000000.000000 0x")) << c;
    EXPECT_NE(c.find("\nrig_model=2014\n"), std::string::npos);
    const std::string d = ts50.run("\\dump_state").block;
    EXPECT_TRUE(d.starts_with("1\n2001\n0\n500000.000000 30000000.000000 0x1c2f ")) << "TS-50S: no FSK, no CW-R";
    EXPECT_NE(d.find("\n1100\n0\n"), std::string::npos) << "its own RIT range (1.1 kHz), no XIT";
    EXPECT_NE(a.find("\n9990\n0\n"), std::string::npos) << "the first radios as before";
    EXPECT_NE(c.find("\n50000000.000000 54000000.000000 "), std::string::npos) << "6 m on a 6 m radio";
    EXPECT_EQ(d.find("\n50000000.000000 "), std::string::npos) << "none on an HF radio";
    // Every model reads and sets both VFOs' frequencies with "FA"/"FB", as rigctld says
    // of these radios: a client then reads VFO B without selecting it first.
    for (const std::string* state : {&a, &b, &c, &d})
        EXPECT_NE(state->find("\ntargetable_vfo=0x1\n"), std::string::npos) << *state;
}

// A radio not in split answers as rigctld does for it: no transmit VFO, until a client
// names one when turning split off.
TEST(Dispatcher, SplitOffHasNoTransmitVfoUntilAClientNamesOne)
{
    Rig rig(9);
    EXPECT_EQ(rig.value("s"), "0 None");
    rig.run("S 1 VFOB");
    EXPECT_EQ(rig.value("s"), "1 VFOB");
    rig.run("S 0 VFOA");
    EXPECT_EQ(rig.value("s"), "0 VFOA");
    // Split on and off at the radio: the name the client gave is forgotten.
    rig.state().split = true;
    rig.clock.advance(Dispatcher::kFreshMs);
    EXPECT_EQ(rig.value("s"), "1 VFOB");
    rig.state().split = false;
    rig.clock.advance(Dispatcher::kFreshMs);
    EXPECT_EQ(rig.value("s"), "0 None");
}

// A request of several radio commands keeps the waits the tuning window keeps between
// its own: 165 ms after a VFO switch or a mode before the next command, 65 ms after each
// offset step; the status read-back follows the last command at once (it is answered
// only once that command is done).
TEST(Dispatcher, MultiCommandRequestsWaitBetweenCommands)
{
    struct Case {
        int model;
        const char* line;
        std::vector<std::string> writes;
        std::vector<int> gapsMs;  // least time from each write to the next
        const char* why;
    };
    const std::string nul(1, '\0');
    const Case cases[] = {
        {9, "X USB 0", {"fn1;", "md2;" + nul, statusRead(), "fn0;", statusRead()}, {165, 0, 0, 0},
         "split mode on VFO B: the status read there proves the mode"},
        {20, "X LSB 0", {"fr1;", "md1;" + nul, statusRead(), "fr0;", "ft1;" + nul, statusRead()}, {165, 0, 0, 0, 0},
         "FR then FT at once, as the window's own switch back"},
        {9, "J 20", {"rc;", "ru;", "ru;", "rt1;", statusRead()}, {65, 65, 65, 0}, "offset steps"},
        {9, "x", {"fn1;", statusRead(), "fn0;"}, {165, 0}, "split mode read over on VFO B"},
    };
    for (const Case& c : cases) {
        Rig rig(c.model);
        if (c.model == 20 || c.line[0] == 'x')
            rig.run("S 1 VFOB");
        rig.value("f");
        rig.sim->clearWrites();
        EXPECT_EQ(rig.run(c.line).error, 0) << c.why;
        const auto& w = rig.sim->writes();
        ASSERT_EQ(w.size(), c.writes.size()) << c.why << ": " << rig.sim->wire();
        for (std::size_t i = 0; i < w.size(); ++i) {
            EXPECT_EQ(w[i].bytes, c.writes[i]) << c.why << " write " << i;
            if (i + 1 < w.size()) {
                EXPECT_GE(w[i + 1].atMs - w[i].atMs, c.gapsMs[i]) << c.why << " after " << w[i].bytes;
            }
        }
        EXPECT_EQ(rig.sim->radio().radio().refusals(), 0) << c.why;
    }
}

// WSJT-X's split: the transmit frequency set during split is read back from the radio
// and handed on with the status, so the window's Tx row shows it.
TEST(Dispatcher, ASplitFrequencySetIsReadBackForTheWindow)
{
    Rig rig(9);
    EXPECT_EQ(rig.run("S 1 VFOB").error, 0);
    rig.sim->clearWrites();
    EXPECT_EQ(rig.run("I 7001000").error, 0);
    const std::string nul(1, '\0');
    EXPECT_EQ(rig.sim->wire(), "fb00007001000;FB;" + nul);
    ASSERT_FALSE(rig.transmits.empty());
    EXPECT_EQ(rig.transmits.back(), "FB00007001000;");
}

// A reply that comes late to one read is on the line when the next set's read-back is
// made: it shows the radio before the set and is not taken for it; the status is read
// again. Each of the set's steps is checked in turn: what the window was handed and what
// a client reads afterwards are the radio as set.
TEST(Dispatcher, ALateReplyNeverStandsForTheRadioAfterASet)
{
    struct Case {
        const char* set;
        const char* read;
        const char* expected;
        int changeAt;  // position in the status reply showing the set (1-based)
        char shows;
    };
    const Case cases[] = {
        {"M CWR 0", "m", "CWR 500", 30, '7'},
        {"F 7074000", "f", "7074000", 13, '0'},
        {"T 1", "t", "1", 29, '1'},
        {"S 1 VFOB", "s", "1 VFOB", 33, '1'},
    };
    for (const Case& c : cases) {
        Rig rig(9);
        rig.value("f");
        // The program's own status read, whose reply comes late; the set comes right after
        // it, on the status the client's poll left.
        rig.sim->radio().spoilNext(radiosim::Fault::Late, 1);
        EXPECT_EQ(rig.link->transaction("IF;", 4, 165), "");
        rig.changes.clear();
        EXPECT_EQ(rig.run(c.set).error, 0) << c.set;
        ASSERT_FALSE(rig.changes.empty()) << c.set;
        for (const std::string& change : rig.changes)
            EXPECT_EQ(change.at(static_cast<std::size_t>(c.changeAt - 1)), c.shows) << c.set << ": " << change;
        EXPECT_EQ(rig.value(c.read), c.expected) << c.set << " wire: " << rig.sim->wire();
    }
}

// One spoilt reply does not fail a client's read: the status is asked once more within
// the request. A radio that sends nothing at all stays a timeout.
TEST(Dispatcher, ASpoiltReplyIsAskedAgainBeforeATimeout)
{
    for (const radiosim::Fault fault : {radiosim::Fault::Late, radiosim::Fault::CutShort, radiosim::Fault::Garbage}) {
        Rig rig(9);
        rig.sim->radio().spoilNext(fault, 1);
        EXPECT_EQ(rig.value("m"), "USB 2400") << static_cast<int>(fault) << " wire: " << rig.sim->wire();
    }
}

// rigctld 4.5's information commands: the other VFO's frequency is read on its own
// ("FB;"), its mode is not known without switching and is not switched for.
TEST(Dispatcher, InformationCommandsAnswerAsRigctldDoes)
{
    const std::string nul(1, '\0');
    Rig rig(9);
    rig.value("f");
    rig.sim->clearWrites();
    EXPECT_EQ(rig.value("\\get_vfo_info VFOA"), "14200000 USB 2400 0 0");
    EXPECT_EQ(rig.sim->wire(), "") << "the selected VFO: from the status";
    EXPECT_EQ(rig.value("\\get_vfo_info VFOB"), "7050000 USB 2400 0 0");
    EXPECT_EQ(rig.sim->wire(), "FB;" + nul);
    EXPECT_EQ(rig.value("\\get_vfo_list"), "VFOA VFOB MEM");
    EXPECT_EQ(rig.value("\\get_modes"), "LSB USB CW FM AM RTTY CWR RTTYR PKTUSB PKTLSB PKTFM");

    rig.sim->clearWrites();
    const Answer info = rig.run("\\get_rig_info");
    ASSERT_EQ(info.error, 0);
    EXPECT_EQ(rig.sim->wire(), "FB;" + nul);
    const std::string text = "VFO=VFOA Freq=14200000 Mode=USB Width=2400 RX=1 TX=1\n"
                             "VFO=VFOB Freq=7050000 Mode=None Width=0 RX=0 TX=0\n"
                             "Split=0 SatMode=0\nRig=TS-850S\nApp=Ravtune\nVersion=20210506 1.0.0\n";
    ASSERT_TRUE(info.block.starts_with(text)) << info.block;
    EXPECT_TRUE(info.block.ends_with("\n\n"));
    EXPECT_EQ(info.block.substr(text.size(), 4), "CRC=");

    // Split on VFO B: it transmits there.
    rig.run("S 1 VFOB");
    EXPECT_NE(rig.run("\\get_rig_info").block.find("RX=0 TX=1\nSplit=1"), std::string::npos);
    EXPECT_EQ(rig.value("s"), "1 VFOB");
}

// WSJT-X in Data/Pkt sends "M PKTUSB -1": a radio without a data mode is set to USB and
// reads back USB; the TS-590S turns its data mode on with "DA1;" and reads back PKTUSB.
TEST(Dispatcher, PacketModesOnRadiosWithAndWithoutADataMode)
{
    const std::string nul(1, '\0');
    struct Case {
        const char* line;
        std::string wire;
        char mode;
    };
    const Case plain[] = {{"M PKTUSB -1", "md2;" + nul, '2'}, {"M PKTLSB 0", "md1;" + nul, '1'},
                          {"M PKTFM 0", "md4;" + nul, '4'}};
    for (const Case& c : plain) {
        Rig rig(9);  // TS-850S
        rig.state().mode = '3';
        rig.value("f");
        rig.sim->clearWrites();
        EXPECT_EQ(rig.run(c.line).error, 0) << c.line;
        EXPECT_EQ(rig.sim->wire(), c.wire + statusRead()) << c.line;
        EXPECT_EQ(rig.state().mode, c.mode) << c.line;
        EXPECT_EQ(rig.sim->radio().radio().refusals(), 0) << c.line;
    }
    Rig ts850(9);
    EXPECT_EQ(ts850.value("m"), "USB 2400") << "read back under its plain name";

    Rig ts590(21);
    ts590.value("f");
    ts590.sim->clearWrites();
    EXPECT_EQ(ts590.run("M PKTUSB -1").error, 0);
    EXPECT_EQ(ts590.sim->wire(), "md2;" + nul + "da1;" + statusRead());
    EXPECT_TRUE(ts590.state().dataMode);
    EXPECT_EQ(ts590.value("m"), "PKTUSB 2400");
    ts590.sim->clearWrites();
    EXPECT_EQ(ts590.run("M USB 0").error, 0);
    EXPECT_EQ(ts590.sim->wire(), "md2;" + nul + "da0;" + statusRead());
    EXPECT_FALSE(ts590.state().dataMode);
    EXPECT_EQ(ts590.value("m"), "USB 2400");
    ts590.run("M CW 0");
    EXPECT_EQ(ts590.value("m"), "CW 500") << "CW has no data variant: DA is not asked";
    EXPECT_EQ(ts590.sim->radio().radio().refusals(), 0);
    // The packet modes are in the mode list of both.
    for (Rig* rig : {&ts850, &ts590}) {
        const std::string state = rig->run("\\dump_state").block;
        const std::size_t modes = state.find(".000000 0x", state.find('\n', state.find('\n', 2) + 1));
        ASSERT_NE(modes, std::string::npos);
        const unsigned long long mask = std::stoull(state.substr(modes + 10), nullptr, 16);
        EXPECT_EQ(mask & 0x1c00ULL, 0x1c00ULL) << state.substr(0, 80);
    }
}

// A port chosen again while programs share the radio: the request runs on the link its
// operation was handed, and nothing read on the old link answers for the new one.
TEST(Dispatcher, ARequestRunsOnTheLinkItsOperationWasHanded)
{
    Rig old(9);
    EXPECT_EQ(old.value("m"), "USB 2400");
    Rig fresh(9);
    fresh.state().mode = '3';
    old.sim->clearWrites();
    old.dispatcher->useLink(*fresh.link);
    EXPECT_EQ(old.value("m"), "CW 500") << "the old link's status is not kept for the new one";
    EXPECT_EQ(old.sim->wire(), "");
    EXPECT_EQ(fresh.sim->wire(), statusRead());
}

// "l STRENGTH": one exchange in the radio's own form, answered in dB relative to S9 as
// Hamlib's backend for the radio answers it; a radio without the meter is not asked.
TEST(Dispatcher, StrengthIsReadFromTheSignalMeterInDbOverS9)
{
    struct Case {
        int model;
        int reading;
        std::string wire;
        const char* value;
    };
    const Case cases[] = {
        {21, 27, "SM0;", "48"},  // TS-590S: 20 dB at 20, 40 at 25, 60 at 30
        {21, 12, "SM0;", "-12"},
        {20, 11, "SM0;", "0"},   // TS-480: S9 at 11
        {18, 0, "SM;", "-60"},   // TS-570S
        {10, 7, "SM;", "-26"},   // TS-450S: 4 dB a step from S0
    };
    for (const Case& c : cases) {
        Rig rig(c.model);
        rig.link->setModel(radiolink::radioModelFor(c.model));  // as identified: its commands as written
        rig.state().signal = c.reading;
        rig.sim->clearWrites();
        EXPECT_EQ(rig.value("l STRENGTH"), c.value) << c.model;
        EXPECT_EQ(rig.sim->wire(), c.wire) << "one exchange, nothing else: " << c.model;
        EXPECT_TRUE(rig.dispatcher->needsRadio(*parseLine("l STRENGTH")));
    }
    // The first radios have no meter here: refused at once, nothing on the wire.
    for (int model : {3, 4, 5, 6, 9}) {
        Rig rig(model);
        rig.sim->clearWrites();
        EXPECT_EQ(rig.run("l STRENGTH").error, rprt::Unavailable) << model;
        EXPECT_FALSE(rig.dispatcher->needsRadio(*parseLine("l STRENGTH"))) << model;
        EXPECT_TRUE(rig.sim->wire().empty()) << model;
    }
    // The other levels are refused as before.
    Rig rig(21);
    rig.sim->clearWrites();
    EXPECT_EQ(rig.run("l AF").error, rprt::NotImplemented);
    EXPECT_EQ(rig.run("l").error, rprt::NotImplemented);
    EXPECT_TRUE(rig.sim->wire().empty());
}

TEST(Dispatcher, StrengthSharesItsReadingsWithFollowing)
{
    Rig rig(21);
    rig.link->setModel(radiolink::radioModelFor(21));
    rig.state().signal = 15;
    std::vector<std::pair<int, std::int64_t>> noted;
    std::optional<int> kept;
    int askedAge = 0;
    rig.dispatcher->setSignalShare(
        [&](std::int64_t, int maxAgeMs) {
            askedAge = maxAgeMs;
            return kept;
        },
        [&](int reading, std::int64_t atMs) { noted.emplace_back(reading, atMs); });
    rig.sim->clearWrites();
    EXPECT_EQ(rig.value("l STRENGTH"), "0");
    EXPECT_EQ(rig.sim->wire(), "SM0;");
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(noted[0].first, 15) << "the reading, for following's next turn";
    EXPECT_EQ(askedAge, Dispatcher::kFreshMs);
    // A reading following made a moment ago answers without the radio.
    kept = 20;
    rig.sim->clearWrites();
    EXPECT_EQ(rig.value("l STRENGTH"), "20");
    EXPECT_TRUE(rig.sim->wire().empty());
    EXPECT_EQ(noted.size(), 1u);
}

TEST(Dispatcher, DumpStateListsStrengthOnlyWhereTheRadioHasAMeter)
{
    const std::string levels590 = "\n0x0\n0x0\n0x40000000\n0x0\n0x0\n0x0\nvfo_ops=";
    const std::string none = "\n0x0\n0x0\n0x0\n0x0\n0x0\n0x0\nvfo_ops=";
    Rig ts590(21), ts850(9);
    EXPECT_NE(ts590.run("\\dump_state").block.find(levels590), std::string::npos);
    EXPECT_NE(ts850.run("\\dump_state").block.find(none), std::string::npos);
}
