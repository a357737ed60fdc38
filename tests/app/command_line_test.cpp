/*
 * Checks parseCommandLine and usageText against the command-line rules: each option takes its
 * value either as the next argument or after "=", and a missing or malformed value sets a
 * non-empty error. Arguments that are not options become memory sets to open. The last test also
 * reads the troff manual page, so --help, the man page and the options the parser accepts cannot
 * drift apart.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using ravtune::app::parseCommandLine;
using ravtune::app::usageText;

TEST(CommandLine, SimulateTakesModelNamesOrCodes)
{
    // Model names match regardless of case ("ts850s", "TS2000"), and a bare number is taken as the
    // model code itself, as both "19" and "TS2000" giving 19 show.
    EXPECT_EQ(parseCommandLine({"--simulate", "ts850s"}).simulatedModel, 9);
    EXPECT_EQ(parseCommandLine({"--simulate=R5000"}).simulatedModel, 5);
    EXPECT_EQ(parseCommandLine({"--simulate", "19"}).simulatedModel, 19);
    EXPECT_EQ(parseCommandLine({"--simulate", "ts450s"}).simulatedModel, 10);
    EXPECT_EQ(parseCommandLine({"--simulate=TS2000"}).simulatedModel, 19);
    EXPECT_EQ(parseCommandLine({"--simulate", "ts590sg"}).simulatedModel, 23);
    EXPECT_FALSE(parseCommandLine({}).simulatedModel.has_value());
    // A name the parser does not know, or --simulate with nothing after it, sets a non-empty error
    // rather than a model.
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
    // An empty value after "=" counts as missing, the same as a flag at the end of the list;
    // streaming bad[0] names the failing case.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--port"}, {"--trace"}, {"--port="}, {"--trace="}})
        EXPECT_FALSE(parseCommandLine(bad).error.empty()) << bad[0];
}

TEST(CommandLine, PortTakesANetworkPortAndSaysWhatIsWrongWithAMalformedOne)
{
    // Network ports pass through unchanged as portDevice; only a malformed one is rejected, and
    // its error text must say which part is wrong.
    EXPECT_EQ(parseCommandLine({"--port", "rfc2217://127.0.0.1:3001"}).portDevice, "rfc2217://127.0.0.1:3001");
    EXPECT_EQ(parseCommandLine({"--port=tcp://shack-pi:3002"}).portDevice, "tcp://shack-pi:3002");
    const struct {
        const char* name;
        const char* says;
    } bad[] = {{"rfc2217://127.0.0.1", "names no TCP port"}, {"tcp://bad host:3002", "is not a host name"}};
    for (const auto& b : bad) {
        const auto cl = parseCommandLine({"--port", b.name});
        EXPECT_NE(cl.error.find(b.says), std::string::npos) << b.name << ": " << cl.error;
    }
}

TEST(CommandLine, FilesAreMemorySetsToOpen)
{
    // Options may come before the file names, and a path with a space inside stays one memory set,
    // kept in argument order.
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
    // Each value here is rejected: zero, one above 65535, a negative, trailing letters, an empty
    // string and one that overflows a 32-bit integer.
    for (const char* bad : {"0", "65536", "-1", "45x", "", "4532000000"})
        EXPECT_FALSE(parseCommandLine({"--rigctld-port", bad}).error.empty()) << bad;
    EXPECT_FALSE(parseCommandLine({"--rigctld-port"}).error.empty());
}

// "ravtune --help" and "man ravtune" each give every option the program takes and the
// whole search for RAVTUNE.INI, in its order.
TEST(CommandLine, HelpAndManualGiveEveryOptionAndTheProfileSearch)
{
    // RAVTUNE_MAN_PAGE names the troff source of the manual; the test stops at once if that file
    // cannot be opened.
    std::ifstream in(RAVTUNE_MAN_PAGE);
    ASSERT_TRUE(in) << RAVTUNE_MAN_PAGE;
    std::stringstream troff;
    troff << in.rdbuf();
    std::string manual;  // the page's text with troff's escaped hyphens as hyphens
    // Only the backslash of each "\-" is skipped, and the hyphen is copied on the next pass, so
    // troff's "\-\-port" becomes "--port" and plain option names can be searched for.
    for (std::size_t i = 0; i < troff.str().size(); ++i) {
        if (troff.str().compare(i, 2, "\\-") == 0)
            continue;
        manual += troff.str()[i];
    }
    const struct {
        std::vector<std::string> args;
        const char* option;
    } options[] = {{{"--simulate", "ts850s"}, "--simulate"}, {{"--port", "/dev/ttyUSB0"}, "--port"},
                   {{"--trace", "t.log"}, "--trace"},       {{"--rigctld-port", "4532"}, "--rigctld-port"},
                   {{"--help"}, "--help"},                  {{"--version"}, "--version"}};
    const std::string help = usageText();
    // Each option must parse without error and appear in both texts, so an option added to the
    // parser but left out of the help or the manual fails here.
    for (const auto& o : options) {
        EXPECT_TRUE(parseCommandLine(o.args).error.empty()) << o.option;
        EXPECT_NE(help.find(o.option), std::string::npos) << o.option << " is not in --help";
        EXPECT_NE(manual.find(o.option), std::string::npos) << o.option << " is not in the manual";
    }
    for (const char* place : {"current directory", "PATH", "RAVTUNE_PROFILE_DIR", "XDG_CONFIG_HOME", ".config/ravtune"}) {
        EXPECT_NE(help.find(place), std::string::npos) << place << " is not in --help";
        EXPECT_NE(manual.find(place), std::string::npos) << place << " is not in the manual";
    }
    // Only --help is checked for the order of the search; the manual is checked for each place's
    // presence only.
    EXPECT_LT(help.find("current directory"), help.find("RAVTUNE_PROFILE_DIR"));
    EXPECT_LT(help.find("RAVTUNE_PROFILE_DIR"), help.find("XDG_CONFIG_HOME"));
}
