#include "app/command_line.h"

#include <gtest/gtest.h>

using ravtune::app::parseCommandLine;

TEST(CommandLine, SimulateTakesModelNamesOrCodes)
{
    EXPECT_EQ(parseCommandLine({"--simulate", "ts850s"}).simulatedModel, 9);
    EXPECT_EQ(parseCommandLine({"--simulate=R5000"}).simulatedModel, 5);
    EXPECT_EQ(parseCommandLine({"--simulate", "19"}).simulatedModel, 19);
    EXPECT_EQ(parseCommandLine({"--simulate", "ts450s"}).simulatedModel, 10);
    EXPECT_EQ(parseCommandLine({"--simulate=TS2000"}).simulatedModel, 19);
    EXPECT_EQ(parseCommandLine({"--simulate", "ts590sg"}).simulatedModel, 23);
    EXPECT_FALSE(parseCommandLine({}).simulatedModel.has_value());
    EXPECT_FALSE(parseCommandLine({"--simulate", "ic7300"}).error.empty());
    EXPECT_FALSE(parseCommandLine({"--simulate"}).error.empty());
    EXPECT_FALSE(parseCommandLine({"--frobnicate"}).error.empty());
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
}

TEST(CommandLine, PortAndTraceTakeAValueEitherWay)
{
    const auto both = parseCommandLine({"--port", "/dev/serial/by-id/usb-FTDI-if00", "--trace=/tmp/t.log"});
    EXPECT_EQ(both.portDevice, "/dev/serial/by-id/usb-FTDI-if00");
    EXPECT_EQ(both.tracePath, "/tmp/t.log");
    EXPECT_TRUE(both.error.empty());
    EXPECT_EQ(parseCommandLine({"--port=/dev/ttyUSB1"}).portDevice, "/dev/ttyUSB1");
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--port"}, {"--trace"}, {"--port="}, {"--trace="}})
        EXPECT_FALSE(parseCommandLine(bad).error.empty()) << bad[0];
}

TEST(CommandLine, FilesAreMemorySetsToOpen)
{
    const auto cl = parseCommandLine({"--simulate", "ts850s", "HOME.RVS", "/tmp/dx list.rvs"});
    EXPECT_TRUE(cl.error.empty());
    EXPECT_EQ(cl.simulatedModel, 9);
    EXPECT_EQ(cl.memorySets, (std::vector<std::string>{"HOME.RVS", "/tmp/dx list.rvs"}));
}

TEST(CommandLine, RigctldPortTurnsSharingOnForOneRun)
{
    EXPECT_EQ(parseCommandLine({"--rigctld-port", "4532"}).rigctldPort, 4532);
    EXPECT_EQ(parseCommandLine({"--rigctld-port=65535", "--simulate", "ts850s"}).rigctldPort, 65535);
    EXPECT_FALSE(parseCommandLine({}).rigctldPort.has_value());
    for (const char* bad : {"0", "65536", "-1", "45x", "", "4532000000"})
        EXPECT_FALSE(parseCommandLine({"--rigctld-port", bad}).error.empty()) << bad;
    EXPECT_FALSE(parseCommandLine({"--rigctld-port"}).error.empty());
}
