/*
 * Tests the traffic trace. traceLine and dropLine format one timestamped line per transfer. A
 * TrafficTrace attached to a RadioLink as observer writes those lines to a file and to a live
 * sink. Times come from a VirtualClock, so the expected seconds are exact.
 */
#include "radiolink/traffic_trace.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace ravtune::radiolink;
using namespace std::string_literals;
using ravtune::radiosim::SimSerialPort;

TEST(TrafficTrace, LineFormat)
{
    struct Case {
        std::int64_t ms;
        bool sent;
        std::string bytes;
        const char* line;
    };
    // Milliseconds print as seconds with three decimals (61001 is 61.001). Printable bytes, a
    // backslash included, appear as they are. Others appear as \x and two lowercase hex digits.
    const Case cases[] = {
        {12345, true, "IF;\0"s, "12.345 TX IF;\\x00"},
        {0, false, "ID009;", "0.000 RX ID009;"},
        {1005, true, "AI0;\0\0"s, "1.005 TX AI0;\\x00\\x00"},
        {61001, false, "\r\n\x7f\xff ~"s, "61.001 RX \\x0d\\x0a\\x7f\\xff ~"},
        {3, false, "a\\b", "0.003 RX a\\b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(traceLine(c.ms, c.sent, c.bytes), c.line) << c.line;
    // What a query dropped, named with the query as far as its ";".
    EXPECT_EQ(dropLine(1500, "IF;\0"s, "ID009;\x01"s), "1.500 DROP ID009;\\x01 (asking IF;)");
    // The query is shown only up to its first ";", so the NUL after "IF;" above is left out, while
    // the dropped bytes are escaped in full.
    EXPECT_EQ(dropLine(7, "mr1 02;", "MR0"), "0.007 DROP MR0 (asking mr1 02;)");
}

TEST(TrafficTrace, FileHoldsEveryWriteAndReadOfTheLinkInOrder)
{
    VirtualClock clock;
    // The link, its simulated port and the trace share one virtual clock, so every timestamp in
    // the trace is deterministic.
    RadioLink link(std::make_unique<SimSerialPort>(ravtune::radiosim::Options{.modelCode = 5}, clock), clock);
    const ravtune::testsupport::ScratchDir scratch{"ravtune-trace"};
    const std::string path = scratch.file("trace.log");
    std::vector<std::string> live;
    {
        TrafficTrace trace(clock);
        std::string error;
        ASSERT_TRUE(trace.openFile(path, &error)) << error;
        trace.setSink([&live](const std::string& line) { live.push_back(line); });
        link.addObserver(&trace);
        link.transaction("ID;", 3, 165);
        link.write("ai0;", 6);
        // An empty transaction writes nothing and reads nothing, so it must add no line to the
        // file or the sink.
        link.transaction("", 0, 195);  // nothing written, nothing read: no line
        link.removeObserver(&trace);
        // This transaction comes after removeObserver, so it must appear in neither the file nor
        // the sink.
        link.transaction("IF;", 4, 165);
    }
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    // Lines in the file end in a newline, while the sink receives the same lines without one.
    EXPECT_EQ(all.str(), "0.000 TX ID;\n0.165 RX ID005;\n0.165 TX ai0;\\x00\\x00\n");
    EXPECT_EQ(live, (std::vector<std::string>{"0.000 TX ID;", "0.165 RX ID005;", "0.165 TX ai0;\\x00\\x00"}));
    TrafficTrace bad(clock);
    std::string error;
    // A failed open returns false and puts the path into the error text.
    EXPECT_FALSE(bad.openFile("/nonexistent-dir/trace.log", &error));
    EXPECT_NE(error.find("/nonexistent-dir/trace.log"), std::string::npos);
}
